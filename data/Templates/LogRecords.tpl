<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Log records</title></head><body>
<h2>Log records</h2>
<p>{ AnalyseAll? [IF] .( Whole log:) [ELSE] .( Period:) [THEN] } { ReportStart } - { ReportEnd }</p>
<table border="0" cellspacing="0" cellpadding="1">
<tr><td><b>Start</b></td><td><b>Active</b></td><td><b>Project</b></td><td><b>Entry</b></td></tr>
{ BeginReport0 CutBy: @@R@@ }
{ NewTable? [IF] .( </table><table border="0" cellspacing="0" cellpadding="1">) [THEN] }<tr><td>{ ItemAddDate }</td><td align="right">{ ItemDur }</td><td>{ ItemUnion }</td><td>{ ItemName }</td></tr>
@@R@@ :ForEachRec }
{ EndReport0 }
</table>
<p><small>Made { CurDateTime }</small></p>
</body></html>

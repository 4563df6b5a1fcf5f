<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Work chronicle</title></head><body>
<h2>Work chronicle</h2>
<p>{ AnalyseAll? [IF] .( Whole log:) [ELSE] .( Period:) [THEN] } { ReportStart } - { ReportEnd }</p>
{ BeginReport3 DoingList }
<table border="0" cellspacing="2" cellpadding="2" width="100%">
{ UnionsList FetchFirst CutBy: @@U@@ }
<tr><td colspan="4" bgcolor="#DDDDDD"><b>{ UnionName }</b> { UnionTime }</td></tr>
{ RecsList FetchFirst CutBy: @@R@@ }
<tr><td width="15%">{ RecDateMoment } { RecTimeMoment }</td><td width="40%">{ RecAction }</td>
<td width="30%"><table width="100%" cellspacing="0" cellpadding="0"><tr>
<td width="{ RecPercent }%" bgcolor="#339966">&nbsp;</td>
<td width="{ RecPercentO }%">&nbsp;</td></tr></table>
</td><td>{ RecInterval }</td></tr>{ RecsList FetchNext }
@@R@@ RecsList DoUntilEOL }
{ UnionsList FetchNext }
@@U@@ UnionsList DoUntilEOL }
</table>
<p>Total: { TotalUse }</p>
{ EndReport }
<p><small>Made { CurDateTime }</small></p>
</body></html>

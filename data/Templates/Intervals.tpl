<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Time by interval</title></head><body>
<h2>Time by interval</h2>
<p>{ AnalyseAll? [IF] .( Whole log:) [ELSE] .( Period:) [THEN] } { ReportStart } - { ReportEnd }</p>
{ BeginReport6 }
<table border="0" cellspacing="2" cellpadding="2" width="100%">
<tr><td width="20%"><b>Interval</b></td><td width="60%">&nbsp;</td><td><b>Active</b></td></tr>
{ StringsList FetchFirst CutBy: @@I@@ }
<tr><td width="20%">{ StringTime }</td><td width="60%">
<table width="100%" cellspacing="0" cellpadding="0"><tr>
<td width="{ StringPercent }%" bgcolor="#3366CC">&nbsp;</td>
<td width="{ StringPercentO }%">&nbsp;</td></tr></table>
</td><td>{ StringSumm }</td></tr>{ StringsList FetchNext }
@@I@@ StringsList DoUntilEOL }
</table>
<p>Total: { TotalUse }</p>
{ EndReport }
<p><small>Made { CurDateTime }</small></p>
</body></html>

<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Day and week profile</title></head><body>
<h2>Day and week profile</h2>
<p>{ AnalyseAll? [IF] .( Whole log:) [ELSE] .( Period:) [THEN] } { ReportStart } - { ReportEnd }</p>
{ BeginReport9 }
<table border="0" cellspacing="2" cellpadding="2" width="100%">
{ StringsList FetchFirst CutBy: @@B@@ }
<tr><td width="10%" align="right"><b>{ StringTime }</b></td><td width="70%">
<table width="100%" cellspacing="0" cellpadding="0"><tr>
<td width="{ StringPercent }%" bgcolor="#339966">&nbsp;</td>
<td width="{ StringPercentO }%">&nbsp;</td></tr></table>
</td><td>{ StringSumm }</td></tr>{ StringsList FetchNext }
@@B@@ StringsList DoUntilEOL }
</table>
<p>Total: { TotalUse }</p>
{ EndReport }
<p><small>Made { CurDateTime }</small></p>
</body></html>

<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Applications</title></head><body>
<h2>Applications</h2>
<p>{ AnalyseAll? [IF] .( Whole log:) [ELSE] .( Period:) [THEN] } { ReportStart } - { ReportEnd }</p>
{ BeginReport5 }
<p>The { ApplMaxCount } busiest applications at most.</p>
<table border="0" cellspacing="2" cellpadding="2" width="100%">
<tr><td><b>Application</b></td><td width="60%"><b>Share of the busiest</b></td><td align="right"><b>Active</b></td></tr>
{ ApplicList FetchFirst CutBy: @@A@@ }
<tr><td>{ ApplicName }</td><td width="60%">
<table width="100%" cellspacing="0" cellpadding="0"><tr>
<td width="{ ApplicPercent }%" bgcolor="#3366CC">&nbsp;</td>
<td width="{ ApplicPercentO }%">&nbsp;</td></tr></table>
</td><td align="right">{ ApplicSumm }</td></tr>{ ApplicList FetchNext }
@@A@@ ApplicList DoUntilEOL }
</table>
<p>Total: { TotalUse }</p>
{ EndReport5 }
<p><small>Made { CurDateTime }</small></p>
</body></html>

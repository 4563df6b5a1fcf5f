<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Projects and applications</title></head><body>
<h2>Projects and applications</h2>
<p>{ AnalyseAll? [IF] .( Whole log:) [ELSE] .( Period:) [THEN] } { ReportStart } - { ReportEnd }</p>
{ BeginReport4 }
<p>Up to { ApplMaxCount } applications per project. The application with the most time has the full bar.</p>
<table border="0" cellspacing="2" cellpadding="2" width="100%">
{ UnionsList FetchFirst CutBy: @@U@@ }
<tr><td colspan="3" bgcolor="#DDDDDD"><b>{ UnionName }</b> { UnionSumm }</td></tr>
{ ApplicList FetchFirst CutBy: @@A@@ }
<tr><td width="30%">{ ApplicName }</td><td width="50%">
<table width="100%" cellspacing="0" cellpadding="0"><tr>
<td width="{ ApplicPercent }%" bgcolor="#3366CC">&nbsp;</td>
<td width="{ ApplicPercentO }%">&nbsp;</td></tr></table>
</td><td>{ ApplicSumm }</td></tr>{ ApplicList FetchNext }
@@A@@ ApplicList DoUntilEOL }
{ UnionsList FetchNext }
@@U@@ UnionsList DoUntilEOL }
</table>
<p>Total: { TotalUse }</p>
{ EndReport4 }
<p><small>Made { CurDateTime }</small></p>
</body></html>

<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Applications by share of project</title></head><body>
<h2>Applications by share of project</h2>
<p>{ AnalyseAll? [IF] .( Whole log:) [ELSE] .( Period:) [THEN] } { ReportStart } - { ReportEnd }</p>
{ BeginReport7 }
<p>Up to { ApplMaxCount } applications per project, each with its share of the project.</p>
<table border="0" cellspacing="2" cellpadding="2" width="100%">
{ UnionsList FetchFirst CutBy: @@U@@ }
<tr><td colspan="3" bgcolor="#DDDDDD"><b>{ UnionName }</b> { UnionSumm }</td></tr>
{ ApplicList FetchFirst CutBy: @@A@@ }
<tr><td width="30%">{ ApplicName }</td><td width="50%">
<table width="100%" cellspacing="0" cellpadding="0"><tr>
<td width="{ ApplicPercent }%" bgcolor="#3366CC">&nbsp;</td>
<td width="{ ApplicPercentO }%">&nbsp;</td></tr></table>
</td><td>{ ApplicSumm } ({ ApplicPercent }%)</td></tr>{ ApplicList FetchNext }
@@A@@ ApplicList DoUntilEOL }
{ UnionsList FetchNext }
@@U@@ UnionsList DoUntilEOL }
</table>
<p>Total: { TotalUse }</p>
{ EndReport }
<p><small>Made { CurDateTime }</small></p>
</body></html>

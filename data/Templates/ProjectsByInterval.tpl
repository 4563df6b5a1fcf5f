<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Projects by interval</title></head><body>
<h2>Projects by interval</h2>
<p>{ AnalyseAll? [IF] .( Whole log:) [ELSE] .( Period:) [THEN] } { ReportStart } - { ReportEnd }</p>
{ BeginReport1 }
<table border="0" cellspacing="2" cellpadding="2" width="100%">
{ UnionsList FetchFirst CutBy: @@U@@ }
<tr><td colspan="3" bgcolor="#DDDDDD"><b>{ UnionName }</b> { UnionTime }</td></tr>
{ PeriodsList FetchFirst CutBy: @@P@@ }
<tr><td width="20%">{ PeriodStart }</td><td width="60%">
<table width="100%" cellspacing="0" cellpadding="0"><tr>
<td width="{ PeriodPercent }%" bgcolor="#3366CC">&nbsp;</td>
<td width="{ PeriodPercentO }%">&nbsp;</td></tr></table>
</td><td>{ PeriodTime }</td></tr>{ PeriodsList FetchNext }
@@P@@ PeriodsList DoUntilEOL }
{ UnionsList FetchNext }
@@U@@ UnionsList DoUntilEOL }
</table>
<p>Total: { TotalUse }</p>
{ EndReport1 }
<p><small>Made { CurDateTime }</small></p>
</body></html>

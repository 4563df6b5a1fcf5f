<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Timeline</title></head><body>
<h2>Timeline</h2>
<p>{ AnalyseAll? [IF] .( Whole log:) [ELSE] .( Period:) [THEN] } { ReportStart } - { ReportEnd }</p>
{ BeginReport2 CorrectIt }
<table border="0" cellspacing="1" cellpadding="1" width="100%">
{ StringsList FetchFirst CutBy: @@R@@ }
<tr><td width="15%">{ StringMoment }</td><td width="75%">
<table width="100%" cellspacing="0" cellpadding="0"><tr>
{ UnionsList FetchFirst CutBy: @@S@@ }
<td width="{ UnionPercent }%" bgcolor="{ UnionColor }">&nbsp;</td>{ UnionsList FetchNext }
@@S@@ UnionsList DoUntilEOL }
</tr></table>
</td><td>{ StringSumm }</td></tr>{ StringsList FetchNext }
@@R@@ StringsList DoUntilEOL }
</table>
<p>Total: { TotalUse }</p>
<table border="0" cellspacing="2" cellpadding="2">
{ LegendList FetchFirst CutBy: @@L@@ }
<tr><td width="24" bgcolor="{ LegColor }">&nbsp;</td><td>{ LegName }</td></tr>{ LegendList FetchNext }
@@L@@ LegendList DoUntilEOL }
</table>
{ EndReport2 }
<p><small>Made { CurDateTime }</small></p>
</body></html>

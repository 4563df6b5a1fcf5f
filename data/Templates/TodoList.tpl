<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>To-do list</title></head><body>
<h2>To-do list</h2>
<p>{ AnalyseAll? [IF] .( Whole log:) [ELSE] .( Period:) [THEN] } { ReportStart } - { ReportEnd }</p>
{ BeginReport3 ToDo }
<table border="0" cellspacing="2" cellpadding="2" width="100%">
{ UnionsList FetchFirst CutBy: @@U@@ }
<tr><td colspan="4" bgcolor="#DDDDDD"><b>{ UnionName }</b></td></tr>
{ RecsList FetchFirst CutBy: @@R@@ }
<tr><td width="10%" align="center">{ $Priority . }</td><td width="50%"><b>{ RecAction }</b><br>{ RecDesc }</td>
<td width="20%">{ RecCategory }</td><td width="20%">{ ComStart }</td></tr>{ RecsList FetchNext }
@@R@@ RecsList DoUntilEOL }
{ UnionsList FetchNext }
@@U@@ UnionsList DoUntilEOL }
</table>
<p><small>Priority 5 is the highest. A date shows when a task was started.</small></p>
{ EndReport }
<p><small>Made { CurDateTime }</small></p>
</body></html>

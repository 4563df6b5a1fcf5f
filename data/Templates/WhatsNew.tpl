<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>What's new</title></head><body>
<h2>What's new</h2>
<p>{ AnalyseAll? [IF] .( Whole log:) [ELSE] .( Period:) [THEN] } { ReportStart } - { ReportEnd }</p>
{ BeginReport3 WhatsNew }
<table border="0" cellspacing="2" cellpadding="2" width="100%">
<tr bgcolor="#DDDDDD"><th>Project</th><th>Task</th><th>Category</th><th>Started</th><th>Done</th></tr>
{ UnionsList FetchFirst CutBy: @@U@@ }
{ RecsList FetchFirst CutBy: @@R@@ }
{ IsPublic [IF] }
<tr><td>{ UnionName }</td><td><b>{ RecAction }</b><br>{ RecDesc }</td><td>{ RecCategory }</td>
<td>{ ComStart }</td><td>{ ComFinish }</td></tr>
{ [THEN] }
{ RecsList FetchNext }
@@R@@ RecsList DoUntilEOL }
{ UnionsList FetchNext }
@@U@@ UnionsList DoUntilEOL }
</table>
{ EndReport }
<p><small>Made { CurDateTime }</small></p>
</body></html>

<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Record listing</title></head><body>
<h2>Record listing</h2>
<p>{ AnalyseAll? [IF] .( Whole log:) [ELSE] .( Period:) [THEN] } { ReportStart } - { ReportEnd }</p>
<pre>
Record  Start              Active  Project               Entry
----------------------------------------------------------------------------------
{ BeginReport8 CutBy: @@R@@ }
{ $ItemNum 6 right . }  { $ItemAddDate 14 left . }  { $ItemDur 9 right . }  { $ItemUnion 20 left . }  { $ItemName . }
@@R@@ :ForEachRec .( Records: ) $Count . .( , active time: ) $Total . }
</pre>{ EndReport }
<p><small>Made { CurDateTime }</small></p>
</body></html>

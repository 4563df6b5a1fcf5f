#pragma once
// How the report viewer stores a report's settings: the project selection
// as comma text of GUIDs, and the reporter's parameters taken from the
// report's item.
#include <QString>
#include <QStringList>
#include <QUuid>

namespace kairon {

class TReportItem;
class TReportList;

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
QString GuidText(const QUuid& guid);

// Entries separated by commas; an entry holding a blank, a comma or a quote
// is quoted, its quotes doubled.
QString CommaText(const QStringList& entries);
QStringList SplitCommaText(const QString& text);

// Copies Item's settings into the reporter: selection switch, period,
// result size, the interval in days (the grouping of a report that has one
// overrides interval and result size), report type, template and result
// files.
void SetReporterFromItem(const TReportItem& item, TReportList& reporter);

}  // namespace kairon

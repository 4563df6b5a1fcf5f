#pragma once
// Texts and conversions the report words share.
#include <QString>

#include <cstdint>

#include "base/DateTime.h"

namespace kairon {

// The date, then a blank and the time unless Value is exactly midnight.
QString ReportDateTimeText(TDateTime value);
// The label of a row or bucket starting at Start: with an interval that
// divides a day (1, 2, 3, 4, 6, 8 or 12 hours) the time of day, and the
// date in bold marks for a midnight row; the date-time text otherwise.
QString FormatPeriodStart(TDateTime start, TDateTime interval);
// Text for an HTML page: "&", "<", ">" and '"' as entities; control
// characters other than tab, LF and CR, and the bidirectional overrides,
// embeddings and isolates, each as the replacement character U+FFFD.
QString HtmlEscaped(const QString& text);
// A percent with two decimals, "42.00".
QString PercentText(int percent);
// The result page's extension: 1 to 10 ASCII letters or digits, else "html".
QString CheckedReportType(const QString& reportType);

enum class TPadding { Left, Right, Center };
// Text cut to Width characters and padded with blanks to Width; an odd pad
// of Center puts the extra blank on the right. Width <= 0 gives "".
QString PadText(const QString& text, int width, TPadding padding);

}  // namespace kairon

#pragma once
// The program's own date, time and number formats. They never follow the
// user's locale: dates are "dd.mm.yy", times "hh:mm" (24 hours) and the
// decimal separator is ".".
#include "base/DateTime.h"

#include <QString>

namespace kairon {

// The date of Value as "dd.mm.yy", for instance 01.02.24.
QString FormatShortDate(TDateTime value);
// The time of day of Value as "hh:mm", for instance 09:05; seconds are dropped.
QString FormatShortTime(TDateTime value);
// Value with Decimals digits after a "." and no grouping, for instance 42.00.
QString FormatDecimal(double value, int decimals);

// Default when Value is exactly 0; else the date, a blank and the time, the
// time being left out when Value is exactly midnight.
QString DateTimeToStrDef(const QString& defaultText, TDateTime value);

}  // namespace kairon

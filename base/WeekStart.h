#pragma once
// Weeks as the user's locale counts them.
#include "base/DateTime.h"

namespace kairon {

// The locale's first day of the week: 1 is Monday ... 7 is Sunday.
int FirstDayOfWeek();

// The date (00:00) of the first day of the week that contains D. Weeks run
// from Monday to Sunday when FirstDay is 1 (Monday), and from Sunday to
// Saturday for any other first day.
TDateTime StartOfWeek(TDateTime d, int firstDay);
// The same with the locale's first day of the week.
TDateTime StartOfWeek(TDateTime d);

}  // namespace kairon

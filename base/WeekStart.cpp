/*
 * Finds week starts, using the locale's first day or a given one.
 */
#include "base/WeekStart.h"

#include <QLocale>

namespace kairon {

int FirstDayOfWeek() { return static_cast<int>(QLocale::system().firstDayOfWeek()); }

TDateTime StartOfWeek(TDateTime d, int firstDay) {
    int day = DayOfWeek(d);  // Sunday = 1 .. Saturday = 7
    if (firstDay == 1) day = (day == 1) ? 7 : day - 1;  // Monday = 1 .. Sunday = 7
    // Example: Wednesday has DayOfWeek 4, which becomes 3 with Monday first; d - 3 + 1 is then
    // Monday, and Trunc drops the time.
    return Trunc(d - day + 1);
}

TDateTime StartOfWeek(TDateTime d) { return StartOfWeek(d, FirstDayOfWeek()); }

}  // namespace kairon

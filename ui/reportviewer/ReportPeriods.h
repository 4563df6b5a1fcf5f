#pragma once
// The date arithmetic of the report viewer's period panel: the presets of
// its "Preset" menu and the shift of a period by its own length.
#include <QDate>

#include <optional>
#include <utility>

namespace kairon {

// The preset identifiers, the tags of the "Preset" menu's items.
enum TPeriodPreset : int {
    ppToday = 1500,
    ppYesterday = 1501,
    ppSevenDaysAgo = 1502,
    ppThisWeek = 1510,
    ppPrevWeek = 1511,
    ppSevenLastDays = 1512,
    ppThisMonth = 1520,
    ppPrevMonth = 1521,
    ppThirtyLastDays = 1522,
};

using TDatePeriod = std::pair<QDate, QDate>;  // first and last day, both counted

// The period of preset Tag on the day Today, weeks starting on FirstDay
// (1 Monday ... 7 Sunday); nothing for a tag that is no preset.
std::optional<TDatePeriod> PresetPeriod(int tag, const QDate& today, int firstDayOfWeek);

// A period of whole months moves by its number of months, any other period
// by its number of days; backwards when Back.
TDatePeriod ShiftedPeriod(const TDatePeriod& period, bool back);

}  // namespace kairon

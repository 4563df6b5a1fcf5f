/*
 * Turns the period panel's preset tags into first-and-last-day pairs for a given today and week
 * start, and moves a period back or forward by its own length. Week presets go through
 * StartOfWeek. Month presets work from the first of the month, so addMonths never clamps a day.
 */
#include "ui/reportviewer/ReportPeriods.h"

#include "base/DateTime.h"
#include "base/WeekStart.h"

namespace kairon {

namespace {

// Round-trips through the project's date-time type, which StartOfWeek takes; FirstDayOfWeek runs
// from 1 for Monday to 7 for Sunday.
QDate WeekStart(const QDate& day, int firstDayOfWeek) {
    return ToQDate(StartOfWeek(DateTimeFromQDate(day), firstDayOfWeek));
}

QDate FirstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }

QDate LastOfMonth(const QDate& day) { return QDate(day.year(), day.month(), day.daysInMonth()); }

}  // namespace

std::optional<TDatePeriod> PresetPeriod(int tag, const QDate& today, int firstDayOfWeek) {
    switch (tag) {
        case ppToday: return TDatePeriod{today, today};
        case ppYesterday: return TDatePeriod{today.addDays(-1), today.addDays(-1)};
        case ppSevenDaysAgo: return TDatePeriod{today.addDays(-7), today.addDays(-7)};
        case ppThisWeek: {
            const QDate start = WeekStart(today, firstDayOfWeek);
            return TDatePeriod{start, start.addDays(6)};
        }
        case ppPrevWeek: {
            // The day before this week's start lies in the previous week, whose start is then
            // taken. On Wednesday 2024-01-03 with Monday weeks, 2024-01-01 minus a day is
            // 2023-12-31, giving 2023-12-25 to 2023-12-31.
            const QDate start = WeekStart(WeekStart(today, firstDayOfWeek).addDays(-1), firstDayOfWeek);
            return TDatePeriod{start, start.addDays(6)};
        }
        case ppSevenLastDays: return TDatePeriod{today.addDays(-7), today.addDays(-1)};
        case ppThisMonth: return TDatePeriod{FirstOfMonth(today), LastOfMonth(today)};
        case ppPrevMonth: {
            // Stepping back from the first avoids clamping: 2024-03-31 gives 2024-02-01 to
            // 2024-02-29.
            const QDate previous = FirstOfMonth(today).addMonths(-1);
            return TDatePeriod{previous, LastOfMonth(previous)};
        }
        case ppThirtyLastDays: return TDatePeriod{today.addDays(-30), today.addDays(-1)};
        // Any other tag, including 0, yields no period.
        default: return std::nullopt;
    }
}

TDatePeriod ShiftedPeriod(const TDatePeriod& period, bool back) {
    const auto& [start, end] = period;
    const int k = back ? -1 : 1;
    // A period counts as whole months when it starts on a 1st and ends on a month's last day,
    // possibly several months later.
    if (start.day() == 1 && end.day() == end.daysInMonth()) {
        // Months are counted inclusively: 2024-03-01 to 2024-04-30 gives 0*12 + 4 - 3 + 1 = 2.
        const int months = (end.year() - start.year()) * 12 + end.month() - start.month() + 1;
        const QDate movedStart = start.addMonths(k * months);
        // The end is recomputed from the moved start, so month lengths fit: moving that period
        // back gives 2024-01-01 to 2024-02-29.
        return {movedStart, movedStart.addMonths(months).addDays(-1)};
    }
    // daysTo is one less than the day count, so the period moves by days + 1. For 2024-03-03 to
    // 2024-03-09, days is 6, and the period moves 7 days to 2024-03-10 to 2024-03-16.
    const qint64 days = start.daysTo(end);
    const QDate movedStart = start.addDays(k * (days + 1));
    return {movedStart, movedStart.addDays(days)};
}

}  // namespace kairon

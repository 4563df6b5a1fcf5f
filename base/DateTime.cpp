#include "base/DateTime.h"

#include <cmath>

namespace kairon {

namespace {

QDate Epoch() { return QDate(1899, 12, 30); }

struct DayAndTime {
    qint64 day;
    qint64 milliseconds;
};

// Day numbers beyond this cannot be held in a qint64.
constexpr double kDayLimit = 9.0e18;

// Splits a value into its day and its time of day, rounded to the
// millisecond; a time that rounds up to 24:00 moves to the next day. A value
// that is not a finite number of days a qint64 can hold counts as 0.
DayAndTime Split(TDateTime value) {
    if (!std::isfinite(value) || std::fabs(value) >= kDayLimit) value = 0;
    const double day = std::trunc(value);
    qint64 milliseconds = std::llround(std::fabs(value - day) * kMillisecondsPerDay);
    auto whole = static_cast<qint64>(day);
    if (milliseconds >= kMillisecondsPerDay) {
        milliseconds -= kMillisecondsPerDay;
        ++whole;
    }
    return {whole, milliseconds};
}

}  // namespace

QDate ToQDate(TDateTime value) { return Epoch().addDays(Split(value).day); }

QTime ToQTime(TDateTime value) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(Split(value).milliseconds));
}

QDateTime ToQDateTime(TDateTime value) {
    return QDateTime(ToQDate(value), ToQTime(value), Qt::LocalTime);
}

TDateTime DateTimeFromQDate(const QDate& date) {
    if (!date.isValid()) return 0;
    return static_cast<TDateTime>(Epoch().daysTo(date));
}

TDateTime DateTimeFromQDateTime(const QDateTime& moment) {
    if (!moment.isValid()) return 0;
    const QDateTime local = moment.toLocalTime();
    const TDateTime day = DateTimeFromQDate(local.date());
    const TDateTime time =
        static_cast<double>(local.time().msecsSinceStartOfDay()) / kMillisecondsPerDay;
    return day < 0 ? day - time : day + time;
}

int64_t DaysToMilliseconds(TDateTime days) {
    return std::llround(days * static_cast<double>(kMillisecondsPerDay));
}

int64_t DaysToSeconds(TDateTime days) {
    return std::llround(days * static_cast<double>(kSecondsPerDay));
}

int64_t DaysToMillisecondsHalfEven(TDateTime days) {
    return std::llrint(days * static_cast<double>(kMillisecondsPerDay));
}

int64_t DaysToSecondsHalfEven(TDateTime days) {
    return std::llrint(days * static_cast<double>(kSecondsPerDay));
}

TDateTime MillisecondsToDays(int64_t milliseconds) {
    return static_cast<double>(milliseconds) / static_cast<double>(kMillisecondsPerDay);
}

TDateTime SecondsToDays(int64_t seconds) {
    return static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
}

TDateTime Trunc(TDateTime value) { return std::trunc(value); }

int DayOfWeek(TDateTime value) {
    // QDate counts Monday = 1 .. Sunday = 7.
    return ToQDate(value).dayOfWeek() % 7 + 1;
}

}  // namespace kairon

#pragma once
// The program's date-time value: days since 1899-12-30 00:00 in local wall
// time, the fraction being the time of day. 2024-01-01 00:00 is 45292.0.
// Conversions go through the local civil date and time of day, never
// through seconds since the Unix epoch, so a day is always 1.0 long, even
// on the days on which daylight saving time begins or ends.
//
// Values before the epoch keep the time of day as a positive fraction
// counted away from zero: -1.25 is 1899-12-29 06:00.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>

namespace kairon {

using TDateTime = double;

// A day is always this long in the value (see above).
inline constexpr int64_t kSecondsPerDay = 86400;
inline constexpr int64_t kMillisecondsPerDay = kSecondsPerDay * 1000;
inline constexpr TDateTime kOneSecond = 1.0 / kSecondsPerDay;

// Days as whole milliseconds or seconds, to the nearest, a half away from
// zero: what the reports and the tracking engine count in.
int64_t DaysToMilliseconds(TDateTime days);
int64_t DaysToSeconds(TDateTime days);
// The same with a half to the even neighbour: what the activity log counts
// in, so that its files and figures stay as they always were.
int64_t DaysToMillisecondsHalfEven(TDateTime days);
int64_t DaysToSecondsHalfEven(TDateTime days);
TDateTime MillisecondsToDays(int64_t milliseconds);
TDateTime SecondsToDays(int64_t seconds);

// The conversions to Qt take a value that is not a finite number, or lies
// beyond any calendar, as 0 (1899-12-30 00:00).
// The local calendar date of Value.
QDate ToQDate(TDateTime value);
// The time of day of Value, to the nearest millisecond.
QTime ToQTime(TDateTime value);
// Value as a local QDateTime.
QDateTime ToQDateTime(TDateTime value);

// The value of a date at 00:00; 0 for an invalid date.
TDateTime DateTimeFromQDate(const QDate& date);
// The value of a moment, taken in local time; 0 for an invalid moment.
TDateTime DateTimeFromQDateTime(const QDateTime& moment);

// The date part of Value (its time set to 00:00).
TDateTime Trunc(TDateTime value);

// The day of the week of Value: 1 is Sunday, 2 Monday ... 7 Saturday.
int DayOfWeek(TDateTime value);

}  // namespace kairon

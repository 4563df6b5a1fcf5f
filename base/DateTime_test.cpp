/*
 * Tests the date-time value in several ways. It is converted to and from Qt types in a zone with
 * daylight saving time, and checked at the midnight rounding edge and for values that are no
 * number. The day of the week is checked, and so is the conversion to whole milliseconds and
 * seconds under both rounding rules. Most tests are table-driven, and only the Berlin fixture sets
 * a local zone.
 */
#include "base/DateTime.h"

#include "base/testing/LocalTimeZone.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kairon {
namespace {

// A zone with daylight saving time: on 2024-03-31 clocks go from 02:00 to
// 03:00, on 2024-10-27 from 03:00 back to 02:00.
class DateTimeInBerlin : public ::testing::Test {
protected:
    // A member, so the zone is set for the whole of each fixture test.
    ScopedLocalTimeZone zone_{"Europe/Berlin"};
};

struct LocalCase {
    TDateTime value;
    QDate date;
    QTime time;
};

// Even across a clock change each day spans exactly 1.0. On the 23-hour day, 18:00 is .75, not
// 17/23. -1.25 steps one day back from the epoch and puts 0.25, that is 6 hours, after that
// midnight.
const LocalCase kLocalCases[] = {
    {45292.0, QDate(2024, 1, 1), QTime(0, 0)},
    {45292.5, QDate(2024, 1, 1), QTime(12, 0)},
    {45382.0, QDate(2024, 3, 31), QTime(0, 0)},        // 23-hour day
    {45382.5, QDate(2024, 3, 31), QTime(12, 0)},
    {45382.75, QDate(2024, 3, 31), QTime(18, 0)},
    {45592.75, QDate(2024, 10, 27), QTime(18, 0)},     // 25-hour day
    {45383.0, QDate(2024, 4, 1), QTime(0, 0)},
    {0.0, QDate(1899, 12, 30), QTime(0, 0)},
    {-1.25, QDate(1899, 12, 29), QTime(6, 0)},
};

TEST_F(DateTimeInBerlin, ValuesAreLocalWallTime) {
    for (const LocalCase& c : kLocalCases) {
        const QDateTime local(c.date, c.time, Qt::LocalTime);
        EXPECT_EQ(ToQDate(c.value), c.date) << c.value;
        EXPECT_EQ(ToQTime(c.value), c.time) << c.value;
        EXPECT_EQ(ToQDateTime(c.value), local) << c.value;
        EXPECT_DOUBLE_EQ(DateTimeFromQDateTime(local), c.value) << c.value;
        // Only midnight values can come from a bare date, since DateTimeFromQDate has no time of
        // day.
        if (c.time == QTime(0, 0)) {
            EXPECT_EQ(DateTimeFromQDate(c.date), c.value) << c.value;
        }
    }
}

TEST_F(DateTimeInBerlin, MomentsInOtherZonesAreTakenInLocalTime) {
    const struct {
        QDateTime utc;
        TDateTime expected;
    } cases[] = {
        // 00:30 UTC is 01:30 winter time, 10:00 UTC is 12:00 summer time.
        {QDateTime(QDate(2024, 3, 31), QTime(0, 30), Qt::UTC), 45382.0 + 1.5 / 24},
        {QDateTime(QDate(2024, 3, 31), QTime(10, 0), Qt::UTC), 45382.5},
        {QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC), 45292.0 + 13.0 / 24},
        {QDateTime(QDate(2023, 12, 31), QTime(23, 0), Qt::UTC), 45292.0},
    };
    // Berlin is UTC+1 in winter and UTC+2 in summer. So 23:00 UTC on New Year's Eve is local
    // midnight, exactly 45292.0.
    for (const auto& c : cases) {
        // A tolerance is needed because fractions such as 1.5/24 have no exact binary form.
        EXPECT_NEAR(DateTimeFromQDateTime(c.utc), c.expected, 1e-9) << c.utc.toString().toStdString();
    }
}

TEST(DateTime, InvalidDatesGiveZero) {
    EXPECT_EQ(DateTimeFromQDate(QDate()), 0.0);
    EXPECT_EQ(DateTimeFromQDateTime(QDateTime()), 0.0);
}

TEST(DateTime, TimeRoundingToTheNextMidnightMovesToTheNextDay) {
    // 0.2 ms before midnight rounds to a full 86400000 ms, which Split carries into the next day
    // instead of making a 24:00 time.
    const TDateTime almostMidnight = 45292.0 + (86400000.0 - 0.2) / 86400000.0;
    EXPECT_EQ(ToQDate(almostMidnight), QDate(2024, 1, 2));
    EXPECT_EQ(ToQTime(almostMidnight), QTime(0, 0));
}

TEST(DateTime, ValuesThatAreNoNumberOfDaysReadAsZero) {
    // NaN, infinities and magnitudes at or beyond 9e18 days all fall back to the epoch; -1e19
    // checks the negative side of that limit.
    for (const TDateTime value : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e19}) {
        EXPECT_EQ(ToQDate(value), QDate(1899, 12, 30)) << value;
        EXPECT_EQ(ToQTime(value), QTime(0, 0)) << value;
    }
}

TEST(DateTime, TruncKeepsTheDate) {
    EXPECT_EQ(Trunc(45292.75), 45292.0);
    EXPECT_EQ(Trunc(45292.0), 45292.0);
}

TEST(DayOfWeek, CountsFromSunday) {
    const struct {
        TDateTime value;
        int expected;
    } cases[] = {
        {45298.0, 1},   // Sunday 2024-01-07
        {45292.0, 2},   // Monday 2024-01-01
        {45294.9, 4},   // Wednesday 2024-01-03, late evening
        {45297.0, 7},   // Saturday 2024-01-06
    };
    // QDate's Monday=1..Sunday=7 becomes (d % 7) + 1: Sunday 7 gives 1, Monday 1 gives 2. 45294.9
    // shows that the time of day is ignored.
    for (const auto& c : cases) EXPECT_EQ(DayOfWeek(c.value), c.expected) << c.value;
}

// Days to whole units under both rounding rules; the halves are where the
// two rules part.
struct UnitCase {
    const char* name;
    TDateTime days;
    int64_t milliseconds;
    int64_t millisecondsHalfEven;
    int64_t seconds;
    int64_t secondsHalfEven;
};

// 2.5 ms gives 3 away from zero but 2 to the even neighbour, and -2.5 ms gives -3 and -2. The last
// case checks that a difference of two large dates, each holding float error, still rounds to
// exactly 600 seconds.
const UnitCase kUnitCases[] = {
    {"zero", 0.0, 0, 0, 0, 0},
    {"one day", 1.0, 86400000, 86400000, 86400, 86400},
    {"a date of 2024 at noon", 45292.5, 3913272000000, 3913272000000, 3913272000, 3913272000},
    {"one second", 1.0 / 86400, 1000, 1000, 1, 1},
    {"1.5 ms", 1.5 / 86400000, 2, 2, 0, 0},
    {"2.5 ms", 2.5 / 86400000, 3, 2, 0, 0},
    {"-2.5 ms", -2.5 / 86400000, -3, -2, 0, 0},
    {"just under 2.5 ms", 2.4999 / 86400000, 2, 2, 0, 0},
    {"0.5 s", 0.5 / 86400, 500, 500, 1, 0},
    {"1.5 s", 1.5 / 86400, 1500, 1500, 2, 2},
    {"2.5 s", 2.5 / 86400, 2500, 2500, 3, 2},
    {"-0.5 s", -0.5 / 86400, -500, -500, -1, 0},
    {"ten minutes as a difference of two dates",
     (45292.0 + 605 / 1440.0) - (45292.0 + 595 / 1440.0), 600000, 600000, 600, 600},
};

TEST(DayUnits, DaysRoundToWholeUnits) {
    for (const UnitCase& c : kUnitCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DaysToMilliseconds(c.days), c.milliseconds);
        EXPECT_EQ(DaysToMillisecondsHalfEven(c.days), c.millisecondsHalfEven);
        EXPECT_EQ(DaysToSeconds(c.days), c.seconds);
        EXPECT_EQ(DaysToSecondsHalfEven(c.days), c.secondsHalfEven);
    }
}

// Whole milliseconds and seconds turned into days must round back to the same integer under both
// rules, up to a 2024 timestamp.
TEST(DayUnits, WholeUnitsComeBackUnchanged) {
    for (const int64_t ms : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{499}, int64_t{86399999},
                             int64_t{3913228800123}}) {
        EXPECT_EQ(DaysToMilliseconds(MillisecondsToDays(ms)), ms);
        EXPECT_EQ(DaysToMillisecondsHalfEven(MillisecondsToDays(ms)), ms);
    }
    for (const int64_t s :
         {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{86399}, int64_t{3913228800}}) {
        EXPECT_EQ(DaysToSeconds(SecondsToDays(s)), s);
        EXPECT_EQ(DaysToSecondsHalfEven(SecondsToDays(s)), s);
    }
    // kOneSecond is the same division of 1 by 86400, so the two compare exactly equal.
    EXPECT_EQ(kOneSecond, SecondsToDays(1));
}

}  // namespace
}  // namespace kairon

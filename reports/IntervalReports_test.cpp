/*
 * Checks how working time is split into rows of consecutive intervals and into buckets of a cycle,
 * and how the report words show them. Row cases run in the Berlin time zone, so rows follow the
 * local clock across daylight saving changes, and most are checked against a TTimeline of the same
 * records. Bucket cases fold records onto a cycle from its origin, and a seeded random test
 * compares each bucket with the clock's exact share. The last tests run templates over the
 * fixture's standard log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <random>
#include <vector>

#include "base/testing/LocalTimeZone.h"
#include "model/PrjElement.h"
#include "model/testing/TreeTestLibrary.h"
#include "reports/IntervalReports.h"
#include "reports/Timeline.h"
#include "reports/testing/ReportFixture.h"

namespace kairon {
namespace {

// TDateTime counts days, so an hour is 1/24 and a minute 1/1440.
constexpr TDateTime kHour = 1.0 / 24;
constexpr TDateTime kSunday = kFixtureDay + 6;  // 2024-01-07; the fixture's day is a Monday

struct Record {
    TDateTime start;
    int32_t duration;
};

// ---- Rows of consecutive intervals ----

// 2026-03-29, the Sunday on which daylight saving time begins in Berlin, and
// the Wednesday after it.
constexpr TDateTime kSpringSunday = 46110.0;
constexpr TDateTime kApril1 = 46113.0;

TDateTime On(TDateTime day, int hour, int minute = 0) {
    // Example: On(day, 6) is day + 0.25, and On(day, 22, 30) is day + 1350/1440.
    return day + (hour * 60 + minute) / 1440.0;
}

struct RowsCase {
    const char* name;
    TDateTime periodStart;
    TDateTime interval;
    std::vector<Record> records;
    TDateTime firstRowStart;
    // Seconds and percents list every row in order, empty rows included; total also holds time
    // that falls outside the rows.
    std::vector<int64_t> seconds;
    std::vector<int> percents;
    int64_t total;
    // The timeline of the same records puts as many seconds into each row;
    // it lays a record that overlaps the one before after it instead.
    bool timelineAgrees = true;
};

class IntervalRowsTable : public testing::TestWithParam<RowsCase> {
protected:
    // Rows follow the local clock, also on the days it changes.
    ScopedLocalTimeZone zone_{"Europe/Berlin"};
};

TEST_P(IntervalRowsTable, PutsTheSecondsOfRecordsIntoRowsByTheClock) {
    const RowsCase& c = GetParam();
    TIntervalRows rows(c.periodStart, c.interval);
    for (const Record& record : c.records) rows.Add(record.start, record.duration);
    rows.SetPercents();
    std::vector<int64_t> seconds;
    std::vector<int> percents;
    for (const TRepStr06& row : rows.Rows->Items) {
        seconds.push_back(row.Seconds);
        percents.push_back(row.Percent);
    }
    EXPECT_EQ(seconds, c.seconds);
    EXPECT_EQ(percents, c.percents);
    EXPECT_EQ(rows.Total, c.total);
    // Row starts are compared as date-times: row i begins i intervals after the first, in days,
    // also across the clock change.
    EXPECT_EQ(ToQDateTime(rows.Rows->Items[0].Start), ToQDateTime(c.firstRowStart));
    for (size_t i = 1; i < rows.Rows->Items.size(); ++i)
        EXPECT_EQ(ToQDateTime(rows.Rows->Items[i].Start), ToQDateTime(c.firstRowStart + c.interval * i)) << i;

    // Cases whose timeline would place the seconds differently stop here.
    if (!c.timelineAgrees) return;
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, QStringLiteral("P"));
    TTimeline timeline(c.periodStart, c.interval);
    for (const Record& record : c.records)
        timeline.AddRecord(record.start, record.duration, project);
    std::vector<int64_t> timelineSeconds;
    for (const TRepString& row : timeline.Rows->Items) timelineSeconds.push_back(row.Active);
    EXPECT_EQ(timelineSeconds, seconds) << "the timeline of the same records";
}

// DayRecordIsCutAtMidnight: 100,000 s from 06:00 give 18 h up to midnight and 35,200 s after it,
// which is 54 percent of the larger row. RecordAfterWorkInTheSameHour: 10:55 plus 900 s puts 300 s
// into the first row, making 3,300 s, and 600 s into the next, which is 18 percent.
// RecordBeforeTheFirstRow: the 09:50 record's 600 s after 10:00 join the 60 s in the only row,
// while all 1,260 s reach the total. NoWorkGivesOneEmptyRow: without records there is still one
// row, at 0 percent.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntervalRowsTable,
    testing::Values(
        RowsCase{"StartOnADayBoundaryBeginsThatDay",
                 On(kSpringSunday - 1, 10),
                 1.0,
                 {{On(kSpringSunday - 1, 10), 600}, {kSpringSunday, 600}},
                 kSpringSunday - 1,
                 {600, 600},
                 {100, 100},
                 1200},
        RowsCase{"StartOnAnHourBoundaryBeginsThatHour",
                 FixtureTime(10, 0),
                 kHour,
                 {{FixtureTime(10, 0), 60}, {FixtureTime(11, 0), 60}},
                 FixtureTime(10, 0),
                 {60, 60},
                 {100, 100},
                 120},
        RowsCase{"DayRecordIsCutAtMidnight",
                 On(kApril1, 6),
                 1.0,
                 {{On(kApril1, 6), 100'000}},
                 kApril1,
                 {18 * 3600, 9 * 3600 + 46 * 60 + 40},
                 {100, 54},
                 100'000},
        RowsCase{"RecordIsCutAtTheEndOfItsHour",
                 FixtureTime(10, 0),
                 kHour,
                 {{FixtureTime(10, 40), 1800}},
                 FixtureTime(10, 0),
                 {1200, 600},
                 {100, 50},
                 1800},
        RowsCase{"RecordAfterWorkInTheSameHourIsCutAtItsEnd",
                 FixtureTime(10, 0),
                 kHour,
                 {{FixtureTime(10, 0), 3000}, {FixtureTime(10, 55), 900}},
                 FixtureTime(10, 0),
                 {3300, 600},
                 {100, 18},
                 3900},
        RowsCase{"BoundaryAfterAQuietHourBeginsTheNextHour",
                 FixtureTime(8, 0),
                 kHour,
                 {{FixtureTime(8, 30), 1800}, {FixtureTime(9, 0, 1), 0}, {FixtureTime(10, 0), 600}},
                 FixtureTime(8, 0),
                 {1800, 0, 600},
                 {100, 0, 33},
                 2400},
        RowsCase{"LongRecordFillsTheRowsItSpans",
                 FixtureTime(10, 0),
                 kHour,
                 {{FixtureTime(10, 30), 9000}},
                 FixtureTime(10, 0),
                 {1800, 3600, 3600},
                 {50, 100, 100},
                 9000},
        RowsCase{"HoursWithoutWorkAreEmptyRows",
                 FixtureTime(10, 0),
                 kHour,
                 {{FixtureTime(10, 0), 600}, {FixtureTime(13, 10), 300}},
                 FixtureTime(10, 0),
                 {600, 0, 0, 300},
                 {100, 0, 0, 50},
                 900},
        RowsCase{"OverlappingRecordsBothCountWhereTheyRan",
                 FixtureTime(10, 0),
                 kHour,
                 {{FixtureTime(10, 0), 7200}, {FixtureTime(10, 30), 60}},
                 FixtureTime(10, 0),
                 {3660, 3600},
                 {100, 98},
                 7260,
                 false},
        RowsCase{"FirstRowIsTheGridPointBeforeThePeriod",
                 FixtureTime(10, 20),
                 kHour,
                 {{FixtureTime(10, 20), 60}},
                 FixtureTime(10, 0),
                 {60},
                 {100},
                 60},
        RowsCase{"DailyRowsStartAtMidnight",
                 FixtureTime(10, 20),
                 1.0,
                 {{FixtureTime(10, 20), 600}, {FixtureTime(9, 0) + 2, 1200}},
                 kFixtureDay,
                 {600, 0, 1200},
                 {50, 0, 100},
                 1800},
        RowsCase{"NightIntoTheDaylightSavingSundayIsCutAtMidnight",
                 On(kSpringSunday - 1, 20),
                 1.0,
                 {{On(kSpringSunday - 1, 22), 4 * 3600}},
                 kSpringSunday - 1,
                 {7200, 7200},
                 {100, 100},
                 4 * 3600},
        RowsCase{"RecordBeforeTheFirstRowCountsThereInTheTotalOnly",
                 FixtureTime(10, 20),
                 kHour,
                 {{FixtureTime(9, 50), 1200}, {FixtureTime(10, 30), 60}},
                 FixtureTime(10, 0),
                 {660},
                 {100},
                 1260,
                 false},
        RowsCase{"NoWorkGivesOneEmptyRow",
                 FixtureTime(10, 0),
                 kHour,
                 {},
                 FixtureTime(10, 0),
                 {0},
                 {0},
                 0},
        RowsCase{"ZeroSecondsGiveZeroPercents",
                 FixtureTime(10, 0),
                 kHour,
                 {{FixtureTime(10, 0), 0}, {FixtureTime(12, 30), 0}},
                 FixtureTime(10, 0),
                 {0, 0, 0},
                 {0, 0, 0},
                 0}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

// Rows hold whole seconds, so a row is as long as the seconds that fill it:
// an interval shorter than a second, or not a whole number of seconds, ends
// the block that began the report. Two rows and a second of work fill two
// rows, whatever their length.
TEST(IntervalRows, OnlyIntervalsOfWholeSecondsMakeRows) {
    constexpr double kSecond = 1.0 / 86400;
    const struct {
        const char* what;
        TDateTime interval;
        int64_t rowSeconds;  // 0: refused
    } cases[] = {
        {"none", 0.0, 0},
        {"negative", -kHour, 0},
        {"0.4 s", 0.4 * kSecond, 0},
        {"not a number", std::nan(""), 0},
        {"1.5 s", 1.5 * kSecond, 0},
        {"an hour and half a second", 3600.5 * kSecond, 0},
        {"an hour and a millisecond", 3600.001 * kSecond, 0},
        {"1 s", kSecond, 1},
        {"90 s", 90 * kSecond, 90},
        {"an hour", kHour, 3600},
        {"five hours", 5 / 24.0, 5 * 3600},
        {"a day", 1.0, 86400},
        {"24 weeks", 24 * 7.0, 24 * 7 * 86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused interval must be refused by both builders, each with ETemplateError.
        if (c.rowSeconds == 0) {
            EXPECT_THROW(TIntervalRows(kFixtureDay, c.interval), ETemplateError);
            EXPECT_THROW(TTimeline(kFixtureDay, c.interval), ETemplateError);
            continue;
        }
        TIntervalRows rows(kFixtureDay, c.interval);
        TTimeline timeline(kFixtureDay, c.interval);
        TestTree tree;
        TPrjElement* project = tree.Add(kProjectElementID, tree.root, QStringLiteral("P"));
        const TDateTime firstRow = rows.Rows->Items[0].Start;
        // Two rows and one second: for 90-second rows, 181 s fill 90, 90 and 1.
        const auto work = static_cast<int32_t>(2 * c.rowSeconds + 1);
        rows.Add(firstRow, work);
        timeline.AddRecord(firstRow, work, project);
        std::vector<int64_t> seconds, timelineSeconds;
        for (const TRepStr06& row : rows.Rows->Items) {
            seconds.push_back(row.Seconds);
            // Every row starts exactly n intervals after the first, compared in days.
            EXPECT_DOUBLE_EQ(row.Start, firstRow + c.interval * (seconds.size() - 1));
        }
        for (const TRepString& row : timeline.Rows->Items) timelineSeconds.push_back(row.Active);
        EXPECT_EQ(seconds, (std::vector<int64_t>{c.rowSeconds, c.rowSeconds, 1}));
        EXPECT_EQ(timelineSeconds, seconds);
    }
}

TEST(IntervalRows, TooManyRowsEndTheReportInsteadOfFillingTheMemory) {
    // The one-second interval itself is accepted; only the Add that would need the rows throws.
    TIntervalRows rows(kFixtureDay, 1.0 / 86400);
    EXPECT_THROW(rows.Add(kFixtureDay + 30, 60), ETemplateError);  // 2.6 million one-second rows
}

// ---- Buckets of a cycle ----

struct BucketsCase {
    const char* name;
    TDateTime periodStart;
    TDateTime cycle;
    int32_t count;
    std::vector<Record> records;
    std::map<int, int64_t> seconds;  // the buckets not listed hold 0
    int64_t total;
};

class CycleBucketsTable : public testing::TestWithParam<BucketsCase> {};

TEST_P(CycleBucketsTable, FoldsRecordsOntoTheCycle) {
    const BucketsCase& c = GetParam();
    TCycleBuckets buckets(c.periodStart, c.cycle, c.count);
    for (const Record& record : c.records) buckets.Add(record.start, record.duration);
    buckets.SetPercents();
    // The count is asserted first, because the loop below indexes every bucket.
    ASSERT_EQ(buckets.Buckets->Count(), c.count);
    std::map<int, int64_t> seconds;
    for (int i = 0; i < c.count; ++i) {
        // Only non-zero buckets are collected, so each case lists just the buckets that got time.
        if (const int64_t s = buckets.Buckets->Items[static_cast<size_t>(i)].Seconds) seconds[i] = s;
    }
    EXPECT_EQ(seconds, c.seconds);
    EXPECT_EQ(buckets.Total, c.total);
}

// In a day of 24 buckets each bucket is an hour: 10,800 s from 13:10 fill 50 minutes of hour 13,
// hours 14 and 15, and 10 minutes of hour 16. 49 hours from 10:00 pass every hour twice and hour
// 10 a third time. Week cycles count days from the Monday before the period start, so a Sunday is
// bucket 6 and the next week's Tuesday bucket 1. Seven buckets in a day are 12,342.857 s long,
// rounded to 12,343, so 20,000 s from midnight give 12,343 and 7,657.
INSTANTIATE_TEST_SUITE_P(
    Cases, CycleBucketsTable,
    testing::Values(
        BucketsCase{"HourSplitAtTheBucketEnd", FixtureTime(10, 0), 1.0, 24, {{FixtureTime(13, 45), 1800}},
                    {{13, 900}, {14, 900}}, 1800},
        BucketsCase{"ThreeHoursOverFourBuckets", FixtureTime(10, 0), 1.0, 24, {{FixtureTime(13, 10), 10800}},
                    {{13, 3000}, {14, 3600}, {15, 3600}, {16, 600}}, 10800},
        BucketsCase{"MidnightWrapsToTheFirstHour", FixtureTime(10, 0), 1.0, 24, {{FixtureTime(23, 30), 3600}},
                    {{23, 1800}, {0, 1800}}, 3600},
        BucketsCase{"EveryDaySumsIntoTheSameHour", FixtureTime(10, 0), 1.0, 24,
                    {{FixtureTime(9, 0), 600}, {FixtureTime(9, 30) + 1, 300}, {FixtureTime(9, 5) + 5, 60}},
                    {{9, 960}}, 960},
        BucketsCase{"RecordOverTwoDaysGoesRoundTwice", FixtureTime(10, 0), 1.0, 24, {{FixtureTime(10, 0), 49 * 3600}},
                    {{0, 7200},  {1, 7200},  {2, 7200},  {3, 7200},  {4, 7200},  {5, 7200},  {6, 7200},  {7, 7200},
                     {8, 7200},  {9, 7200},  {10, 10800}, {11, 7200}, {12, 7200}, {13, 7200}, {14, 7200}, {15, 7200},
                     {16, 7200}, {17, 7200}, {18, 7200}, {19, 7200}, {20, 7200}, {21, 7200}, {22, 7200}, {23, 7200}},
                    49 * 3600},
        BucketsCase{"SundayNightRunsIntoMonday", kFixtureDay, 7.0, 7, {{kSunday + 23.5 * kHour, 3600}},
                    {{6, 1800}, {0, 1800}}, 3600},
        BucketsCase{"PeriodFromASundayCountsItAsSunday", kSunday, 7.0, 7, {{kSunday + 10 * kHour, 600}},
                    {{6, 600}}, 600},
        BucketsCase{"WeekOfSevenDaysFromMidweek", kFixtureDay + 2 + 10 * kHour, 7.0, 7,
                    {{kFixtureDay + 2 + 11 * kHour, 60}, {kFixtureDay + 8, 120}}, {{2, 60}, {1, 120}}, 180},
        BucketsCase{"RecordBeforeTheOriginCountsInTheTotalOnly", kFixtureDay + 1, 1.0, 24,
                    {{FixtureTime(23, 0), 60}, {kFixtureDay + 1 + 2 * kHour, 30}}, {{2, 30}}, 90},
        BucketsCase{"UnevenBucketsUseTheRoundedLength", kFixtureDay, 1.0, 7, {{kFixtureDay, 20000}},
                    {{0, 12343}, {1, 7657}}, 20000}),
    [](const testing::TestParamInfo<BucketsCase>& info) { return std::string(info.param.name); });

// Collects the label of every bucket, in bucket order.
QStringList Labels(const TCycleBuckets& buckets) {
    QStringList labels;
    for (const TRepStr09& bucket : buckets.Buckets->Items) labels << bucket.Label;
    return labels;
}

// Only a cycle of seven days in seven buckets gets weekday names; other cuts are numbered from 0.
TEST(CycleBuckets, OnlyAWeekOfSevenDaysIsLabelledByWeekdays) {
    struct Case {
        TDateTime cycle;
        int32_t count;
        QString labels;
    };
    for (const Case& c : {Case{7.0, 7, "Mon Tue Wed Thu Fri Sat Sun"}, Case{1.0, 7, "0 1 2 3 4 5 6"},
                          Case{14.0, 7, "0 1 2 3 4 5 6"}, Case{1.0, 4, "0 1 2 3"}}) {
        TCycleBuckets buckets(kFixtureDay + 3, c.cycle, c.count);
        // Buckets exist only after a counted record, so one record is added before the labels are
        // read.
        buckets.Add(kFixtureDay + 3, 60);
        EXPECT_EQ(Labels(buckets).join(u' '), c.labels) << c.cycle << " " << c.count;
    }
}

TEST(CycleBuckets, TheWeekIsCountedFromTheMondayBefore) {
    // A week cycle starts at midnight of the Monday on or before the period start; a day cycle
    // starts at midnight of its own day.
    EXPECT_EQ(TCycleBuckets(kSunday + 0.4, 7.0, 7).Origin(), kFixtureDay);
    EXPECT_EQ(TCycleBuckets(kFixtureDay + 0.4, 7.0, 7).Origin(), kFixtureDay);
    EXPECT_EQ(TCycleBuckets(kSunday + 0.4, 1.0, 24).Origin(), kSunday);
}

TEST(CycleBuckets, BucketsAppearWithTheFirstRecord) {
    TCycleBuckets buckets(kFixtureDay, 1.0, 24);
    // The record before the origin makes no buckets. Percents are relative to the largest bucket,
    // so 900 s against 1,800 s give 50.
    buckets.Add(kFixtureDay - 1, 60);
    buckets.SetPercents();
    EXPECT_EQ(buckets.Buckets->Count(), 0);
    buckets.Add(FixtureTime(10, 0), 900);
    buckets.Add(FixtureTime(11, 0), 1800);
    buckets.SetPercents();
    ASSERT_EQ(buckets.Buckets->Count(), 24);
    EXPECT_EQ(buckets.Buckets->Items[10].Percent, 50);
    EXPECT_EQ(buckets.Buckets->Items[11].Percent, 100);
    EXPECT_EQ(buckets.Buckets->Items[12].Percent, 0);
}

TEST(CycleBuckets, EmptyBucketsGiveZeroPercents) {
    TCycleBuckets buckets(kFixtureDay, 1.0, 24);
    // A zero-length record creates the buckets; with no seconds anywhere, every percent is 0.
    buckets.Add(FixtureTime(10, 0), 0);
    buckets.SetPercents();
    ASSERT_EQ(buckets.Buckets->Count(), 24);
    for (const TRepStr09& bucket : buckets.Buckets->Items) EXPECT_EQ(bucket.Percent, 0);
}

TEST(CycleBuckets, NoBucketsShortBucketsOrAPartSecondCycleEndTheReport) {
    struct Case {
        TDateTime cycle;
        int32_t count;
    };
    // Refused: no buckets or a negative count, a day cut into 200,000 buckets of 0.432 s, a zero
    // or NaN cycle, more than kMaxCycleBuckets buckets, and cycles of 1.5 s or of a day and a
    // quarter second.
    for (const Case& c :
         {Case{1.0, 0}, Case{1.0, -3}, Case{1.0, 200'000}, Case{0.0, 24}, Case{std::nan(""), 24},
          Case{1000.0, kMaxCycleBuckets + 1}, Case{1.5 / 86400, 1}, Case{1.0 + 0.25 / 86400, 24}})
        EXPECT_THROW(TCycleBuckets(kFixtureDay, c.cycle, c.count), ETemplateError) << c.cycle << " " << c.count;
}

// Buckets that are not a whole number of seconds long still get the time
// the clock gives them: an hour cut into 2400 buckets of 1.5 s each, worked
// through, gives every bucket 1 or 2 seconds, 3 to each pair.
TEST(CycleBuckets, BucketsOfPartSecondsGetTheirShareOfTheHour) {
    TCycleBuckets buckets(kFixtureDay, 1.0 / 24, 2400);
    buckets.Add(kFixtureDay, 3600);
    ASSERT_EQ(buckets.Buckets->Count(), 2400);
    // Stepping by two checks each pair of buckets, which together span exactly 3 s.
    for (size_t k = 0; k < 2400; k += 2) {
        const int64_t first = buckets.Buckets->Items[k].Seconds;
        const int64_t second = buckets.Buckets->Items[k + 1].Seconds;
        ASSERT_TRUE(first >= 1 && second >= 1 && first + second == 3)
            << "buckets " << k << " and " << k + 1 << ": " << first << " and " << second;
    }
}

// Any cut of hours, days or weeks into buckets, with records anywhere in the
// cycle and over several cycles: the parts add up to the record, and each
// bucket holds the seconds the clock gives it, less than a second off for
// each time the record passes through it.
TEST(CycleBuckets, EveryBucketHoldsItsTimeByTheClock) {
    // A fixed seed keeps the 300 rounds the same on every run.
    std::mt19937_64 random(20261217);
    const TDateTime cycles[] = {1.0 / 24, 2.0 / 24, 1.0, 7.0, 14.0};
    for (int round = 0; round < 300; ++round) {
        const TDateTime cycle = cycles[random() % std::size(cycles)];
        const int64_t cycleMs = DaysToMilliseconds(cycle);
        // At most 3000 buckets, and no more than one per second of the cycle, so every bucket is
        // at least a second long.
        const auto count =
            static_cast<int32_t>(1 + random() % std::min<int64_t>(3000, cycleMs / 1000));
        // The record starts anywhere in the first three cycles and lasts up to three cycles.
        const int64_t startMs = static_cast<int64_t>(random() % static_cast<uint64_t>(3 * cycleMs));
        const auto duration =
            static_cast<int32_t>(random() % static_cast<uint64_t>(3 * cycleMs / 1000));
        TCycleBuckets buckets(kFixtureDay, cycle, count);
        buckets.Add(kFixtureDay + double(startMs) / kMillisecondsPerDay, duration);

        // The clock's share of each bucket, in 1/count milliseconds from the
        // origin, where every bucket end is a whole number.
        const int64_t from = startMs * count;
        const int64_t to = from + int64_t(duration) * 1000 * count;
        std::vector<int64_t> shareUnits(size_t(count), 0);
        std::vector<int64_t> passes(size_t(count), 0);
        // k counts buckets from the origin over all cycles, and k % count is the bucket it lands
        // in. Example: a one-hour cycle in 7 buckets is 3,600,000 ms, so each bucket is 3,600,000
        // units of 1/7 ms.
        for (int64_t k = from / cycleMs; k * cycleMs < to; ++k) {
            const int64_t overlap = std::min(to, (k + 1) * cycleMs) - std::max(from, k * cycleMs);
            shareUnits[size_t(k % count)] += overlap;
            ++passes[size_t(k % count)];
        }
        int64_t sum = 0;
        for (int32_t k = 0; k < count; ++k) {
            const int64_t seconds = buckets.Buckets->Items.at(size_t(k)).Seconds;
            sum += seconds;
            const double share = double(shareUnits[size_t(k)]) / (1000.0 * count);
            // The allowed error is under one second for each pass through the bucket, and at least
            // one second.
            ASSERT_LT(std::abs(double(seconds) - share),
                      double(std::max<int64_t>(passes[size_t(k)], 1)))
                << "bucket " << k << " of " << count << " in a cycle of " << cycleMs / 1000
                << " s: " << seconds << " s against " << share << " s by the clock; record of "
                << duration << " s from " << startMs << " ms";
        }
        // The parts must add up to the record exactly, with nothing lost to rounding.
        ASSERT_EQ(sum, duration);
    }
}

TEST(CycleBuckets, AVeryLongRecordOverOneSecondBucketsIsSummedCycleByCycle) {
    TCycleBuckets buckets(kFixtureDay, 1.0, 86400);
    // INT32_MAX s is 24,855 whole days and 11,647 s. Starting one second into the day, buckets 1
    // to 11,647 get one second more, so bucket 0 holds 24,855 and bucket 2 holds 24,856.
    buckets.Add(FixtureTime(0, 0, 1), INT32_MAX);
    int64_t sum = 0;
    for (const TRepStr09& bucket : buckets.Buckets->Items) sum += bucket.Seconds;
    EXPECT_EQ(sum, INT32_MAX);
    EXPECT_EQ(buckets.Buckets->Items[0].Seconds, buckets.Buckets->Items[2].Seconds - 1);
}

// ---- The words, over the fixture ----

TEST(IntervalReportWords, RowsCountOnlyRecordsOfProjects) {
    ReportFixture f;
    f.WriteStandardLog();
    f.reporter->Interval = 1.0 / 24;
    // Hourly rows: percents are relative to the largest row, so 20 minutes against 50 give 40.00,
    // and StringPercentO shows the remaining 60.00. Only records of project entries count, in the
    // rows and in the 2:00:00 total.
    EXPECT_EQ(
        f.Run(
            "{ BeginReport6 StringsList FetchFirst CutBy: @@ }\r\n"
            "{ StringTime }|{ StringDateOnly }|{ StringSumm }|{ StringPercent }|{ StringPercentO }"
            "{ StringsList FetchNext }\r\n"
            "@@ StringsList DoUntilEOL }\r\n"
            "{ TotalUse EndReport }\r\n"),
        "09:00|01.01.24|0:50:00|100.00|0.00\r\n"
        "10:00|01.01.24|0:50:00|100.00|0.00\r\n"
        "11:00|01.01.24|0:00:00|0.00|100.00\r\n"
        "12:00|01.01.24|0:20:00|40.00|60.00\r\n"
        "\r\n2:00:00\r\n");
}

TEST(IntervalReportWords, BucketsAreLabelledAndHaveNoDate) {
    ReportFixture f;
    f.WriteStandardLog();
    f.reporter->Interval = 7.0;
    f.reporter->ResultVal = 7;
    // A week cycle of seven buckets labels them by weekday. StringDateOnly types nothing, hence
    // the empty field between the bars.
    EXPECT_EQ(f.Run("{ BeginReport9 StringsList FetchFirst StringTime .( |) StringDateOnly .( |) StringSumm "
                    "StringsList FetchNext StringTime SPACE TotalUse EndReport }\r\n"),
              "Mon||2:00:00Tue 2:00:00\r\n");
}

TEST(IntervalReportWords, NoBucketsEndTheBlockThatBeganTheReport) {
    ReportFixture f;
    f.WriteStandardLog();
    f.reporter->ResultVal = 0;
    // ResultVal 0 makes the bucket constructor throw, ending the block before ".( never)". The
    // report's words are then unknown to the next block, so TotalUse gets the not-found message.
    const QByteArray page = f.Run("{ BeginReport9 .( never) }\r\n{ TotalUse }\r\n");
    EXPECT_FALSE(page.contains("never"));
    EXPECT_TRUE(page.contains("TotalUse -word not found")) << page.constData();
}

}  // namespace
}  // namespace kairon

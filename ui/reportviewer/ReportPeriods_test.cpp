/*
 * Table tests for the period presets and shifts, and for the helpers in ReportSettings.h:
 * comma-list text, GUID text, and SetReporterFromItem, which copies a report item's panel values
 * into a TReportList. Each row runs under SCOPED_TRACE, so a failing row names itself. Periods are
 * compared as ISO text through Text.
 */
#include "ui/reportviewer/ReportPeriods.h"

#include <gtest/gtest.h>

#include "reports/ReportItem.h"
#include "reports/ReportList.h"
#include "reports/testing/ReportFixture.h"
#include "ui/reportviewer/ReportSettings.h"

namespace kairon {
namespace {

// Formats a period as two ISO dates, or "none" for an empty optional, so each row compares a
// single string.
std::string Text(const std::optional<TDatePeriod>& period) {
    if (!period) return "none";
    return (period->first.toString(Qt::ISODate) + " " + period->second.toString(Qt::ISODate)).toStdString();
}

TEST(PresetPeriod, GivesThePeriodOfEachPresetOnTheDayAsked) {
    constexpr int kMonday = 1;
    constexpr int kSunday = 7;
    const QDate monday(2024, 1, 15);
    const QDate sunday(2024, 1, 14);
    // 2024-01-15 is a Monday and 2024-01-14 a Sunday, so the week rows start or end a week
    // depending on FirstDay. Other rows cross leap and plain Februaries and a year end. Tag 1503
    // lies between two presets and 0 is none; both must give none.
    const struct {
        int tag;
        QDate today;
        int firstDay;
        const char* expected;
    } cases[] = {
        {ppToday, monday, kMonday, "2024-01-15 2024-01-15"},
        {ppYesterday, QDate(2024, 3, 1), kMonday, "2024-02-29 2024-02-29"},
        {ppSevenDaysAgo, monday, kMonday, "2024-01-08 2024-01-08"},
        {ppThisWeek, monday, kMonday, "2024-01-15 2024-01-21"},
        {ppThisWeek, monday, kSunday, "2024-01-14 2024-01-20"},
        {ppThisWeek, sunday, kMonday, "2024-01-08 2024-01-14"},
        {ppThisWeek, sunday, kSunday, "2024-01-14 2024-01-20"},
        {ppPrevWeek, monday, kMonday, "2024-01-08 2024-01-14"},
        {ppPrevWeek, sunday, kSunday, "2024-01-07 2024-01-13"},
        {ppPrevWeek, QDate(2024, 1, 3), kMonday, "2023-12-25 2023-12-31"},
        {ppSevenLastDays, monday, kMonday, "2024-01-08 2024-01-14"},
        {ppThisMonth, QDate(2024, 2, 10), kMonday, "2024-02-01 2024-02-29"},
        {ppThisMonth, QDate(2023, 2, 10), kMonday, "2023-02-01 2023-02-28"},
        {ppPrevMonth, monday, kMonday, "2023-12-01 2023-12-31"},
        {ppPrevMonth, QDate(2024, 3, 31), kMonday, "2024-02-01 2024-02-29"},
        {ppThirtyLastDays, monday, kMonday, "2023-12-16 2024-01-14"},
        {0, monday, kMonday, "none"},
        {1503, monday, kMonday, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " on " << c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(Text(PresetPeriod(c.tag, c.today, c.firstDay)), c.expected);
    }
}

TEST(ShiftedPeriod, MovesWholeMonthsByMonthsAndOtherPeriodsByTheirDays) {
    // Rows cover whole months across a leap February and a year end. A single day at a month's end
    // moves by days, and a span from the 15th to the 14th is not whole months, so it moves by its
    // 31 days.
    const struct {
        QDate start, end;
        bool back;
        const char* expected;
    } cases[] = {
        {QDate(2024, 3, 1), QDate(2024, 4, 30), true, "2024-01-01 2024-02-29"},
        {QDate(2023, 3, 1), QDate(2023, 4, 30), true, "2023-01-01 2023-02-28"},
        {QDate(2024, 3, 3), QDate(2024, 3, 9), false, "2024-03-10 2024-03-16"},
        {QDate(2024, 12, 1), QDate(2024, 12, 31), false, "2025-01-01 2025-01-31"},
        {QDate(2024, 2, 1), QDate(2024, 2, 29), false, "2024-03-01 2024-03-31"},
        {QDate(2024, 1, 1), QDate(2024, 1, 31), true, "2023-12-01 2023-12-31"},
        {QDate(2024, 1, 31), QDate(2024, 1, 31), true, "2024-01-30 2024-01-30"},
        {QDate(2024, 1, 15), QDate(2024, 2, 14), false, "2024-02-15 2024-03-16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Text(ShiftedPeriod({c.start, c.end}, c.back)), c.expected);
    }
}

// Entries with spaces, commas or quotes are quoted, with inner quotes doubled, and an empty list
// gives empty text. Each row must also split back to its entries.
TEST(CommaText, QuotesWhereNeededAndReadsBack) {
    const struct {
        QStringList entries;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{"{A}", "{B}"}, "{A},{B}"},
        {{"two words", "x"}, "\"two words\",x"},
        {{"say \"hi\"", "a,b"}, "\"say \"\"hi\"\"\",\"a,b\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CommaText(c.entries), c.text);
        EXPECT_EQ(SplitCommaText(c.text), c.entries);
    }
    // Spaces around unquoted entries are dropped when splitting.
    EXPECT_EQ(SplitCommaText(" {A} , {B}"), (QStringList{"{A}", "{B}"}));
}

TEST(GuidText, IsTheBracedUpperCaseForm) {
    // The whole GUID in braced, hyphenated, upper-case hex.
    EXPECT_EQ(GuidText(TestGuid(0xab)), "{000000AB-1122-3344-5566-778899AABBCC}");
}

TEST(SetReporterFromItem, ConvertsTheIntervalAndLetsTheGroupingOverrideIt) {
    ReportFixture fixture;
    fixture.WriteStandardLog();
    // One reporter serves all rows, so each row also shows the previous row's values being
    // overwritten.
    TReportList reporter(fixture.tree.project, *fixture.log, fixture.dir.path() + "/");
    // IntervalFmt 0 counts hours, 1 days and 2 weeks, so 6, 3 and 2 become 0.25, 3 and 14 days,
    // with ResultVal 10. With StyleSupported, Style 1 forces 7 days and ResultVal 7, and Style 0
    // forces 1 day and ResultVal 24; without StyleSupported, Style is ignored.
    const struct {
        uint8_t intervalFmt;
        int32_t interval;
        bool styleSupported;
        int32_t style;
        double days;
        int32_t resultVal;
    } cases[] = {
        {0, 6, false, 0, 0.25, 10},
        {1, 3, false, 0, 3.0, 10},
        {2, 2, false, 0, 14.0, 10},
        {0, 5, true, 1, 7.0, 7},
        {2, 5, true, 0, 1.0, 24},
        {1, 4, false, 1, 4.0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.intervalFmt) << " " << c.interval << " " << c.style);
        TReportItem item;
        item.BaseName = fixture.dir.filePath("r");
        item.IntervalFmt = c.intervalFmt;
        item.Interval = c.interval;
        item.StyleSupported = c.styleSupported;
        item.Style = c.style;
        SetReporterFromItem(item, reporter);
        EXPECT_DOUBLE_EQ(reporter.Interval, c.days);
        EXPECT_EQ(reporter.ResultVal, c.resultVal);
    }
}

TEST(SetReporterFromItem, TakesThePeriodSelectionAndFiles) {
    ReportFixture fixture;
    fixture.WriteStandardLog();
    const QString folder = fixture.dir.path() + "/";
    TReportList reporter(fixture.tree.project, *fixture.log, folder);
    TReportItem item;
    item.BaseName = folder + "r";
    item.UsePeriod = true;
    item.UseUnions = true;
    item.ReportStart = kFixtureDay;
    // Dates are day counts, so + 2 is two days later.
    item.ReportEnd = kFixtureDay + 2;
    item.ReportType = "txt";
    SetReporterFromItem(item, reporter);
    EXPECT_TRUE(reporter.UsePeriod);
    EXPECT_TRUE(reporter.UseUnions);
    EXPECT_EQ(reporter.ReportStart, kFixtureDay);
    EXPECT_EQ(reporter.ReportEnd, kFixtureDay + 2);
    EXPECT_EQ(reporter.ReportType, "txt");
    EXPECT_EQ(reporter.TemplateFile, folder + "r.tpl");
    // The result file takes its extension from ReportType: "txt" gives $result.txt beside the
    // template r.tpl.
    EXPECT_EQ(reporter.ResultFile, folder + "$result.txt");
}

}  // namespace
}  // namespace kairon

/*
 * Checks BuildQuickInfo without the worker thread: how the bars follow from today's, yesterday's
 * and average seconds, the texts for an element never used, and how today's records become rows.
 */
#include "ui/mainwindow/QuickInfo.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

TEST(BuildQuickInfoTest, TextsAndBars) {
    // Each case gives seconds and the bars expected; e.g. 2700 against an average of 1800 is 150
    // percent, clamped to 100, while 900 gives 50.
    const struct {
        const char* what;
        int32_t today, yesterday, average;
        int todayBar, yesterdayBar, averageBar;
    } cases[] = {
        {"unused", 0, 0, 0, 0, 0, 0},
        {"a day above the average fills its bar", 2700, 900, 1800, 100, 50, 100},
        {"without an average any second fills the bar", 1, 0, 0, 100, 0, 0},
        {"bars are truncated", 599, 1, 600, 99, 0, 100},
        {"a second of average is an average", 0, 0, 1, 0, 0, 100},
    };
    for (const auto& c : cases) {
        TLogFigures f;
        f.TodaySeconds = c.today;
        f.YesterdaySeconds = c.yesterday;
        f.AveragePerDay = c.average;
        const TQuickInfo info = BuildQuickInfo(f);
        EXPECT_EQ(info.TodayBar, c.todayBar) << c.what;
        EXPECT_EQ(info.YesterdayBar, c.yesterdayBar) << c.what;
        EXPECT_EQ(info.AverageBar, c.averageBar) << c.what;
    }
}

// Default figures: zero use times show "--" instead of a date, and the empty record list yields
// the single placeholder row with an empty start.
TEST(BuildQuickInfoTest, AnUnusedElement) {
    const TQuickInfo info = BuildQuickInfo({});
    EXPECT_EQ(info.FirstUse, "--");
    EXPECT_EQ(info.LastUse, "--");
    EXPECT_EQ(info.Total, "0:00:00");
    EXPECT_EQ(info.Today, "0:00:00");
    EXPECT_EQ(info.Records, "0");
    EXPECT_EQ(info.BuildTime, "0ms");
    ASSERT_EQ(info.Rows.size(), 1u);
    EXPECT_EQ(info.Rows[0].Start, "");
    EXPECT_EQ(info.Rows[0].Name, " - no records found - ");
}

// Rows keep the given order, unsorted; names pass without substitution or escaping, and 90061
// seconds show as 25:01:01, the hours not wrapping at a day.
TEST(BuildQuickInfoTest, TodaysRowsKeepTheirOrderAndNamesShowVerbatim) {
    TLogFigures f;
    f.FirstUse = 45301.25;  // 2024-01-10 06:00
    f.LastUse = 45302.5;
    f.TotalSeconds = 90061;
    f.RecordCount = 12;
    f.Elapsed = 7;
    const TQuickInfo info =
        BuildQuickInfo(f, {{45302.5, "%1 <b>late</b>", 65}, {45302.375, "early", 3600}});
    EXPECT_EQ(info.FirstUse, "10.01.24 06:00");
    EXPECT_EQ(info.Total, "25:01:01");
    EXPECT_EQ(info.Records, "12");
    EXPECT_EQ(info.BuildTime, "7ms");
    ASSERT_EQ(info.Rows.size(), 2u);
    EXPECT_EQ(info.Rows[0].Start, "12:00");
    EXPECT_EQ(info.Rows[0].Name, "%1 <b>late</b>");
    EXPECT_EQ(info.Rows[0].Duration, "0:01:05");
    EXPECT_EQ(info.Rows[1].Start, "09:00");
}

}  // namespace
}  // namespace kairon

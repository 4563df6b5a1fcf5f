/*
 * Table-driven tests of the report text helpers: padding by code points, row labels by interval,
 * the extension check, HTML escaping, rounding to seconds, and the share and rest percents from
 * RowPercents. Each row gives the input and the exact text expected, so a changed format shows up
 * as a failing row.
 */
#include "reports/ReportTexts.h"

#include "reports/RowPercents.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

struct PadCase {
    const char* text;
    int width;
    const char* left;
    const char* right;
    const char* center;
};

class PadTextTable : public testing::TestWithParam<PadCase> {};

// Every row is checked in all three paddings, so one row pins Left, Right and Center for the same
// text and width.
TEST_P(PadTextTable, CutsAndPadsByCharacters) {
    const PadCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(PadText(text, c.width, TPadding::Left), QString::fromUtf8(c.left));
    EXPECT_EQ(PadText(text, c.width, TPadding::Right), QString::fromUtf8(c.right));
    EXPECT_EQ(PadText(text, c.width, TPadding::Center), QString::fromUtf8(c.center));
}

// "abcdef" at 3 shows the cut comes before any padding; widths 0 and -1 give empty text; the emoji
// row shows that width counts code points, not UTF-16 units.
INSTANTIATE_TEST_SUITE_P(Table, PadTextTable,
                         testing::Values(PadCase{"ab", 5, "ab   ", "   ab", " ab  "},
                                         PadCase{"abcdef", 3, "abc", "abc", "abc"},
                                         PadCase{"ab", 0, "", "", ""}, PadCase{"ab", -1, "", "", ""},
                                         PadCase{"äö😀", 4, "äö😀 ", " äö😀", "äö😀 "}));

struct PeriodCase {
    double intervalHours;
    int hour;
    const char* expected;
};

class PeriodStartTable : public testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodStartTable, LabelsTheRow) {
    const PeriodCase& c = GetParam();
    // The start is the fixture day plus Hour hours, and the interval is turned from hours into
    // days, the unit FormatPeriodStart takes.
    EXPECT_EQ(FormatPeriodStart(45292.0 + c.hour / 24.0, c.intervalHours / 24.0), QString::fromUtf8(c.expected));
}

// 6 hours divides a day, so a midnight row shows the bold date and a 06:00 row the time alone. 5
// hours does not divide a day, so its rows fall back to the date-time text. 24 hours is over half
// a day and falls back the same way; a midnight start then shows the date alone.
INSTANTIATE_TEST_SUITE_P(Table, PeriodStartTable,
                         testing::Values(PeriodCase{6, 0, "<B>01.01.24</B>"}, PeriodCase{6, 6, "06:00"},
                                         PeriodCase{5, 5, "01.01.24 05:00"}, PeriodCase{5, 0, "01.01.24"},
                                         PeriodCase{24, 0, "01.01.24"}, PeriodCase{24, 6, "01.01.24 06:00"}));

TEST(ReportTexts, ReportTypeAcceptsLettersAndDigitsOnly) {
    for (const char* good : {"html", "txt", "CSV2"}) EXPECT_EQ(CheckedReportType(QString::fromUtf8(good)), good);
    // The bad cases cover path separators, a dot, the empty text, eleven characters and a
    // non-ASCII letter.
    for (const char* bad : {"../x", "a/b", "", "x.html", "abcdefghijk", "ä"})
        EXPECT_EQ(CheckedReportType(QString::fromUtf8(bad)), "html") << bad;
}

TEST(ReportTexts, HtmlEscapingLeavesNoMarkupNoControlsAndNoReordering) {
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"a<b>&\"c\"", "a&lt;b&gt;&amp;&quot;c&quot;"},
        {QString("x") + QChar(0) + QChar(1) + QChar(0x1B) + "y", "x&#xFFFD;&#xFFFD;&#xFFFD;y"},
        {"tab\tline\r\nend", "tab\tline\r\nend"},
        {QString("del") + QChar(0x7F) + QChar(0x85), "del&#xFFFD;&#xFFFD;"},
        {QString("doc") + QChar(0x202E) + "txt.exe", "doc&#xFFFD;txt.exe"},
        {QString(QChar(0x202A)) + QChar(0x202C) + QChar(0x2066) + QChar(0x2069),
         "&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;"},
        {QString::fromUtf8("Grüße \u05e9\u05dc\u05d5\u05dd \u2014 ok"),
         QString::fromUtf8("Grüße \u05e9\u05dc\u05d5\u05dd \u2014 ok")},
    };
    // Streaming the input names the failing case in the test output.
    for (const auto& c : cases) EXPECT_EQ(HtmlEscaped(c.text), c.expected) << c.text.toStdString();
}

TEST(ReportTexts, SecondsRoundToTheNearest) {
    // 10:05 - 09:55 is not exactly 600 s in binary.
    EXPECT_EQ(DaysToSeconds((45292.0 + 605 / 1440.0) - (45292.0 + 595 / 1440.0)), 600);
    // PercentText always shows two decimals, so 5 becomes "5.00".
    EXPECT_EQ(PercentText(5), "5.00");
}

// A share the user reads: a full one is 100, anything short of it stays
// below, and the rest beside the bar is what the share leaves of the row.
TEST(ReportTexts, SharePercentsReadAsTheShare) {
    const struct {
        int64_t seconds, reference;
        const char* share;
        const char* rest;
    } cases[] = {
        {3600, 3600, "100.00", "0.00"}, {3599, 3600, "99.00", "1.00"},  {1, 3600, "0.00", "100.00"},
        {1800, 3600, "50.00", "50.00"}, {0, 3600, "0.00", "100.00"},    {600, 0, "0.00", "100.00"},
        {7200, 3600, "100.00", "0.00"}, {2400, 3600, "66.00", "34.00"},
    };
    for (const auto& c : cases) {
        // 3599 of 3600 stays at 99 and does not round up to a full 100. 7200 of 3600 caps at 100.
        // A zero reference gives 0 with a rest of 100, and 2400 of 3600 gives 66 with a rest of
        // 34.
        const int percent = SharePercent(c.seconds, c.reference);
        EXPECT_EQ(PercentText(percent), c.share) << c.seconds << " of " << c.reference;
        EXPECT_EQ(PercentText(RestPercent(percent)), c.rest) << c.seconds << " of " << c.reference;
    }
}

}  // namespace
}  // namespace kairon

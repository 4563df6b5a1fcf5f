/*
 * Tests DateTimeToStrDef on a table of day values, and checks that the formats stay fixed while a
 * German default locale is set.
 */
#include "base/FixedFormats.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace kairon {
namespace {

// One minute as a fraction of a day, 1/1440: the whole part of a value counts days and the
// fraction is the time of day.
constexpr double kMinute = 1.0 / (24 * 60);

TEST(DateTimeToStrDef, GivesDateAndTimeOrTheDefault) {
    const struct {
        TDateTime value;
        const char* expected;
    } cases[] = {
        {0.0, "none"},
        {45292.0, "01.01.24"},                              // midnight: date only
        {45292.0 + (12 * 60 + 34) * kMinute, "01.01.24 12:34"},
        {45292.0 + (12 * 60 + 34) * kMinute + 56.0 / 86400, "01.01.24 12:34"},
        {45292.0 + 30.0 / 86400, "01.01.24 00:00"},         // not exactly midnight
        {45325.0 + (9 * 60 + 5) * kMinute, "03.02.24 09:05"},
        {36525.0 + (23 * 60 + 59) * kMinute, "31.12.99 23:59"},
        {36526.0, "01.01.00"},
    };
    // Seconds are dropped, and 30 seconds past midnight is no longer exact midnight, so that time
    // is shown as 00:00.
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeToStrDef(QStringLiteral("none"), c.value), QString::fromUtf8(c.expected))
            << c.value;
    }
}

class FixedFormatsUnderAnotherLocale : public ::testing::Test {
protected:
    // German uses "," as the decimal separator and "." for grouping, so any locale-dependent
    // formatting would show up here.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // Restores the C locale so that later tests don't run under German.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(FixedFormatsUnderAnotherLocale, IgnoreTheLocale) {
    const TDateTime value = 45325.0 + (13 * 60 + 5) * kMinute;  // 2024-02-03 13:05
    EXPECT_EQ(FormatShortDate(value), QStringLiteral("03.02.24"));
    EXPECT_EQ(FormatShortTime(value), QStringLiteral("13:05"));
    EXPECT_EQ(FormatDecimal(1234.5, 2), QStringLiteral("1234.50"));
    EXPECT_EQ(FormatDecimal(-5, 2), QStringLiteral("-5.00"));
}

}  // namespace
}  // namespace kairon

/*
 * Checks SecondsToStr's texts at unit boundaries and beyond a day, and that DurationText holds
 * sums outside int at its ends.
 */
#include "base/Durations.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

TEST(SecondsToStr, GivesHoursMinutesAndOptionalSeconds) {
    const struct {
        int seconds;
        const char* withoutSeconds;
        const char* withSeconds;
    } cases[] = {
        {0, "0:00", "0:00:00"},
        {59, "0:00", "0:00:59"},
        {60, "0:01", "0:01:00"},
        {3599, "0:59", "0:59:59"},
        {3725, "1:02", "1:02:05"},
        {86400, "24:00", "24:00:00"},
        {360000 + 61, "100:01", "100:01:01"},
    };
    // 86400 shows as 24:00 and 360061 as 100:01:01, because hours keep counting past a day.
    for (const auto& c : cases) {
        EXPECT_EQ(SecondsToStr(c.seconds, false), QString::fromUtf8(c.withoutSeconds)) << c.seconds;
        EXPECT_EQ(SecondsToStr(c.seconds, true), QString::fromUtf8(c.withSeconds)) << c.seconds;
    }
}

TEST(DurationText, ShowsSecondsAndHoldsSumsBeyondIntAtItsEnds) {
    EXPECT_EQ(DurationText(3725), QStringLiteral("1:02:05"));
    // A sum 7200 seconds above INT32_MAX gives the same text as INT32_MAX itself.
    EXPECT_EQ(DurationText(int64_t(INT32_MAX) + 7200), SecondsToStr(INT32_MAX, true));
    EXPECT_EQ(DurationText(int64_t(INT32_MIN) - 1), SecondsToStr(INT32_MIN, true));
}

}  // namespace
}  // namespace kairon

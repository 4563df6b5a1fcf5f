#include "base/WeekStart.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

constexpr int kMonday = 1;
constexpr int kSaturday = 6;
constexpr int kSunday = 7;

TEST(StartOfWeek, GivesMidnightOfTheWeeksFirstDay) {
    const struct {
        TDateTime d;
        int firstDay;
        TDateTime expected;
    } cases[] = {
        // Sunday 2024-01-07, 18:00.
        {45298.75, kMonday, 45292.0},   // Monday 2024-01-01
        {45298.75, kSunday, 45298.0},   // that Sunday
        // Wednesday 2024-01-03, 06:00.
        {45294.25, kMonday, 45292.0},   // Monday 2024-01-01
        {45294.25, kSunday, 45291.0},   // Sunday 2023-12-31
        // Any first day but Monday counts weeks from Sunday.
        {45294.25, kSaturday, 45291.0},
        // Monday 2024-01-01 at midnight.
        {45292.0, kMonday, 45292.0},
        {45292.0, kSunday, 45291.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartOfWeek(c.d, c.firstDay), c.expected) << c.d << " first day " << c.firstDay;
    }
}

}  // namespace
}  // namespace kairon

/*
 * Checks that the build date converts back to the recorded build seconds. Its hour must be the UTC
 * hour shifted by Tokyo's fixed nine hours, which shows the value is in local time.
 */
#include "base/BuildDate.h"

#include "base/testing/LocalTimeZone.h"

#include <kairon/BuildInfo.h>

#include <gtest/gtest.h>

namespace kairon {
namespace {

TEST(GetExecutableBuildDate, IsTheBuildMomentInLocalTime) {
    const ScopedLocalTimeZone zone("Asia/Tokyo");  // 9 hours ahead of UTC, no DST
    const TDateTime built = GetExecutableBuildDate();
    EXPECT_EQ(ToQDateTime(built).toSecsSinceEpoch(), buildinfo::kBuildEpochSeconds);
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(buildinfo::kBuildEpochSeconds, Qt::UTC);
    EXPECT_EQ(ToQTime(built).hour(), (utc.time().hour() + 9) % 24);
}

}  // namespace
}  // namespace kairon

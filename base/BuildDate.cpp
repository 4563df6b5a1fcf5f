/*
 * Turns the recorded build time, in Unix seconds, into a local date-time value.
 */
#include "base/BuildDate.h"

#include <kairon/BuildInfo.h>

namespace kairon {

TDateTime GetExecutableBuildDate() {
    return DateTimeFromQDateTime(QDateTime::fromSecsSinceEpoch(buildinfo::kBuildEpochSeconds));
}

}  // namespace kairon

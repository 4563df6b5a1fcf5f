#pragma once
// Durations as the user sees them.
#include <QString>

#include <cstdint>

namespace kairon {

// Seconds as hours and minutes, "h:mm" (3725 gives 1:02), with the seconds
// appended when WithSeconds is set, "h:mm:ss" (1:02:05). Hours are not padded
// and not limited to 24.
QString SecondsToStr(int seconds, bool withSeconds);

// A sum of seconds of any size as SecondsToStr shows it with seconds; a sum
// beyond the range of int shows as the nearest value in it.
QString DurationText(int64_t seconds);

}  // namespace kairon

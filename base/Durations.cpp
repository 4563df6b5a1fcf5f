/*
 * Formats a count of seconds as h:mm or h:mm:ss.
 */
#include "base/Durations.h"

#include <algorithm>

namespace kairon {

QString SecondsToStr(int seconds, bool withSeconds) {
    // Minutes are counted in total and the hours' share is then taken off. For 3725 that gives 1
    // hour, 62 total minutes (2 shown) and 5 seconds.
    const int hours = seconds / 3600;
    const int totalMinutes = seconds / 60;
    QString text = QString::asprintf("%d:%.2d", hours, totalMinutes - 60 * hours);
    if (withSeconds) text += QString::asprintf(":%.2d", seconds - 60 * totalMinutes);
    return text;
}

QString DurationText(int64_t seconds) {
    return SecondsToStr(static_cast<int>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX)), true);
}

}  // namespace kairon

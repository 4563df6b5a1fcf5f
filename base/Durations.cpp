#include "base/Durations.h"

namespace kairon {

QString SecondsToStr(int seconds, bool withSeconds) {
    const int hours = seconds / 3600;
    const int totalMinutes = seconds / 60;
    QString text = QString::asprintf("%d:%.2d", hours, totalMinutes - 60 * hours);
    if (withSeconds) text += QString::asprintf(":%.2d", seconds - 60 * totalMinutes);
    return text;
}

}  // namespace kairon

/*
 * Turns the stored idle options into one settings value and derives the activity wait and the poll
 * period from it.
 */
#include "tracking/IdleSettings.h"

#include <algorithm>

#include "tracking/ConfStore.h"

namespace kairon {

TIdleSettings ReadIdleSettings(const TConfStore& conf) {
    return {conf.ToStopTracking(), conf.StopTrackingTime(), conf.PauseOnScreensaver()};
}

WaitTimeout IdleTimeout(const TIdleSettings& settings) {
    if (!settings.ToStopTracking) return kWaitForever;
    // Clamped first: a stored 0 becomes 1 s, and a stored 100000 becomes 86400 s, which is
    // 86,400,000 ms.
    const int32_t seconds =
        std::clamp(settings.StopTrackingTime, kMinStopTrackingTime, kMaxStopTrackingTime);
    return std::chrono::milliseconds(int64_t{seconds} * 1000);
}

std::chrono::milliseconds PollPeriod(const TIdleSettings& settings) {
    using std::chrono::milliseconds;
    return settings.ToStopTracking ? milliseconds(200) : milliseconds(1000);
}

}  // namespace kairon

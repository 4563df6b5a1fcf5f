#pragma once
// The three settings the activity threads follow, read once per pass, and
// the waits they lead to.
#include <chrono>
#include <cstdint>

#include "platform/ipc/ManualResetEvent.h"

namespace kairon {

class TConfStore;

struct TIdleSettings {
    bool ToStopTracking = true;      // idle detection on
    int32_t StopTrackingTime = 180;  // seconds without input before the user counts as idle
    bool PauseOnScreensaver = true;
};

// The idle time-out is kept within these bounds: 0 or less would make every
// wait time out at once, and a huge value would overflow in milliseconds.
inline constexpr int32_t kMinStopTrackingTime = 1;
inline constexpr int32_t kMaxStopTrackingTime = 86400;

// The current settings of the store. Safe from any thread: the store keeps
// these three atomic.
TIdleSettings ReadIdleSettings(const TConfStore& conf);

// How long the activity thread waits for input before the user counts as
// idle: StopTrackingTime (within its bounds), or for ever with idle
// detection off.
WaitTimeout IdleTimeout(const TIdleSettings& settings);

// The pointer poll's period: 200 ms, or 1000 ms with idle detection off.
std::chrono::milliseconds PollPeriod(const TIdleSettings& settings);

}  // namespace kairon

/*
 * Guards one stop flag with a mutex; a condition variable wakes any sleeper once the flag is set.
 */
#include "tracking/StopSignal.h"

namespace kairon {

void TStopSignal::RequestStop() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
}

bool TStopSignal::StopRequested() const {
    const std::lock_guard lock(mutex_);
    return stop_;
}

bool TStopSignal::SleepFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    // The predicate also returns at once when a stop came before the wait began.
    return wake_.wait_for(lock, duration, [this] { return stop_; });
}

}  // namespace kairon

#pragma once
// Tells a worker thread to end, and lets it sleep in a way that the request
// cuts short.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kairon {

class TStopSignal {
public:
    void RequestStop();
    bool StopRequested() const;
    // Sleeps for Duration or until a stop is requested. True when a stop has
    // been requested.
    bool SleepFor(std::chrono::milliseconds duration);

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
};

}  // namespace kairon

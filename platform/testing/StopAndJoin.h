#pragma once
// Ends a test's helper thread however the test ends, also when an assertion
// leaves early: sets the flag the thread polls, then joins it, before the
// objects the thread reads go.
#include <atomic>
#include <thread>

namespace kairon {

class StopAndJoin {
public:
    StopAndJoin(std::atomic<bool>& stop, std::thread& thread) : stop_(stop), thread_(thread) {}
    ~StopAndJoin() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    StopAndJoin(const StopAndJoin&) = delete;
    StopAndJoin& operator=(const StopAndJoin&) = delete;

private:
    std::atomic<bool>& stop_;
    std::thread& thread_;
};

}  // namespace kairon

#pragma once
// Waits for a state that another thread brings about: polls Condition until
// it holds or the deadline has passed.
#include <chrono>
#include <functional>
#include <thread>

namespace kairon {

inline bool PollUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace kairon

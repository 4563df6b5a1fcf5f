#pragma once
// Base names for the shared objects of one test: unique per process and
// call, so neither a second run of the same test nor the real program's
// objects are ever met.
#include <atomic>
#include <string>
#include <string_view>

#include <unistd.h>

namespace kairon {

inline std::string UniqueIpcName(std::string_view what) {
    static std::atomic<int> counter{0};
    return "test-" + std::string(what) + "-" + std::to_string(getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
}

}  // namespace kairon

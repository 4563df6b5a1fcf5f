// A stand-in of the input hook for tests: it watches nothing and counts the
// calls of SetHook and UnHook, which a test reads through the two
// Counted...Calls functions.
#include <atomic>

namespace {
std::atomic<int> gSetHookCalls{0};
std::atomic<int> gUnHookCalls{0};
}  // namespace

#define COUNTING_HOOK_EXPORT extern "C" __attribute__((visibility("default")))

COUNTING_HOOK_EXPORT int SetHook(void) { return ++gSetHookCalls; }
COUNTING_HOOK_EXPORT int UnHook(void) { return ++gUnHookCalls; }
COUNTING_HOOK_EXPORT int CountedSetHookCalls(void) { return gSetHookCalls.load(); }
COUNTING_HOOK_EXPORT int CountedUnHookCalls(void) { return gUnHookCalls.load(); }

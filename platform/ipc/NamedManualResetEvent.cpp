#include "platform/ipc/NamedManualResetEvent.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>

#include "platform/ipc/IpcError.h"
#include "platform/ipc/IpcObjectName.h"

namespace kairon {

namespace {

using StateRef = std::atomic_ref<std::uint32_t>;
static_assert(StateRef::is_always_lock_free, "the event word is shared between processes");

constexpr std::uint32_t kClear = 0;
constexpr std::uint32_t kSet = 1;

// FUTEX_WAIT and FUTEX_WAKE without FUTEX_PRIVATE_FLAG reach waiters in
// every process that maps the word.
void FutexWake(std::uint32_t* word) {
    syscall(SYS_futex, word, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

// Sleeps while the word still holds `expected`. Returns early on a wake, a
// signal, the time-out or a changed word; the caller tests the word again.
void FutexWait(std::uint32_t* word, std::uint32_t expected, const timespec* timeout) {
    if (syscall(SYS_futex, word, FUTEX_WAIT, expected, timeout, nullptr, 0) == 0) return;
    if (errno == EAGAIN || errno == EINTR || errno == ETIMEDOUT) return;
    throw IpcError(ErrnoText("Waiting for a shared event failed", errno));
}

std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }

timespec ToTimespec(std::chrono::nanoseconds duration) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    return timespec{static_cast<time_t>(seconds.count()),
                    static_cast<long>((duration - seconds).count())};
}

}  // namespace

NamedManualResetEvent::NamedManualResetEvent(std::string_view baseName)
    : mapping_(IpcObjectName(baseName), sizeof(std::uint32_t)) {}

std::uint32_t& NamedManualResetEvent::State() const {
    return *static_cast<std::uint32_t*>(mapping_.Data());
}

void NamedManualResetEvent::Set() {
    StateRef(State()).store(kSet, std::memory_order_release);
    FutexWake(&State());
}

void NamedManualResetEvent::Reset() { StateRef(State()).store(kClear, std::memory_order_release); }

// Any word other than 0 counts as set, so a stray value can't leave a
// waiter spinning.
bool NamedManualResetEvent::IsSet() const {
    return StateRef(State()).load(std::memory_order_acquire) != kClear;
}

// steady_clock is CLOCK_MONOTONIC, the clock FUTEX_WAIT measures its
// relative time-out against.
WaitResult NamedManualResetEvent::Wait(WaitTimeout timeout) {
    const auto deadline = Now() + timeout.value_or(std::chrono::milliseconds::zero());
    while (!IsSet()) {
        if (!timeout) {
            FutexWait(&State(), kClear, nullptr);
            continue;
        }
        const auto left = deadline - Now();
        if (left <= std::chrono::nanoseconds::zero()) return WaitResult::TimedOut;
        const timespec relative = ToTimespec(left);
        FutexWait(&State(), kClear, &relative);
    }
    return WaitResult::Signalled;
}

}  // namespace kairon

#pragma once
// A manual-reset event: once set it stays set, waking every waiter, until
// someone resets it.
// Plain C++ (no Qt): the hook library builds this folder's IPC code too.
#include <chrono>
#include <optional>

namespace kairon {

enum class WaitResult { Signalled, TimedOut };

// A time-out for IManualResetEvent::Wait; kWaitForever waits without one.
using WaitTimeout = std::optional<std::chrono::milliseconds>;
inline constexpr WaitTimeout kWaitForever = std::nullopt;

class IManualResetEvent {
public:
    virtual ~IManualResetEvent() = default;
    virtual void Set() = 0;
    virtual void Reset() = 0;
    virtual bool IsSet() const = 0;
    // Returns at once when the event is set, else when it gets set or the
    // time-out has passed.
    virtual WaitResult Wait(WaitTimeout timeout) = 0;
};

}  // namespace kairon

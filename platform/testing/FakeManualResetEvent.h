/*
 * Keeps the event's state in one flag under a mutex. Set wakes every waiter through a condition
 * variable, while Reset only clears the flag and wakes no one.
 */
#pragma once
// An in-process manual-reset event for unit tests of code that waits on the
// shared activity event.
#include <condition_variable>
#include <mutex>

#include "platform/ipc/ManualResetEvent.h"

namespace kairon {

class FakeManualResetEvent : public IManualResetEvent {
public:
    void Set() override {
        {
            const std::lock_guard lock(mutex_);
            set_ = true;
        }
        // The notification comes after the lock is dropped, so woken waiters do not block at once
        // on the mutex.
        changed_.notify_all();
    }

    void Reset() override {
        const std::lock_guard lock(mutex_);
        set_ = false;
    }

    bool IsSet() const override {
        const std::lock_guard lock(mutex_);
        return set_;
    }

    WaitResult Wait(WaitTimeout timeout) override {
        std::unique_lock lock(mutex_);
        const auto isSet = [this] { return set_; };
        // An empty timeout waits without end. The predicate keeps spurious wake-ups from returning
        // before Set.
        if (!timeout) {
            changed_.wait(lock, isSet);
            return WaitResult::Signalled;
        }
        return changed_.wait_for(lock, *timeout, isSet) ? WaitResult::Signalled
                                                        : WaitResult::TimedOut;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

}  // namespace kairon

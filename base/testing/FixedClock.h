#pragma once
// A clock for tests that shows the time it was given. Installs itself while
// it lives.
#include <atomic>

#include "base/Clock.h"

namespace kairon {

class FixedClock final : public IClock {
public:
    explicit FixedClock(TDateTime now) : now_(now) { SetClock(this); }
    ~FixedClock() override { SetClock(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void Set(TDateTime now) { now_.store(now); }
    TDateTime Now() const override { return now_.load(); }

private:
    std::atomic<TDateTime> now_;
};

}  // namespace kairon

#pragma once
// "Now" for the model. Everything that stamps a time asks this clock, so
// tests can fix the time. The system clock is in use until another one is
// installed.
#include "base/DateTime.h"

namespace kairon {

class IClock {
public:
    virtual ~IClock() = default;
    virtual TDateTime Now() const = 0;
};

// The clock in use.
IClock& Clock();
// Installs a clock (nullptr restores the system clock). The caller keeps
// ownership and keeps it alive while it is installed.
void SetClock(IClock* clock);

// The current local date and time from the clock in use.
inline TDateTime Now() { return Clock().Now(); }

}  // namespace kairon

/*
 * Holds the installed clock in an atomic pointer that starts at a static system clock; passing
 * nullptr reinstalls that clock, so Clock() never follows a null pointer.
 */
#include "base/Clock.h"

#include <QDateTime>
#include <atomic>

namespace kairon {

namespace {

class SystemClock final : public IClock {
public:
    TDateTime Now() const override { return DateTimeFromQDateTime(QDateTime::currentDateTime()); }
};

SystemClock gSystemClock;
std::atomic<IClock*> gClock{&gSystemClock};

}  // namespace

IClock& Clock() { return *gClock.load(); }

void SetClock(IClock* clock) { gClock.store(clock ? clock : &gSystemClock); }

}  // namespace kairon

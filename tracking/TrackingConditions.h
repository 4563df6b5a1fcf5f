#pragma once
// What the activity threads ask of the rest of the program at each pass.
// Each function is called from the worker thread, so it must read only
// values that are safe to read from there (atomics).
#include <functional>

#include "tracking/IdleSettings.h"

namespace kairon {

struct TTrackingConditions {
    std::function<TIdleSettings()> Settings;
    // A modal window of the program is open (configuration mode).
    std::function<bool()> ConfigMode;
    std::function<bool()> OwnWindowActive;
    std::function<bool()> ApplicationClosing;
};

}  // namespace kairon

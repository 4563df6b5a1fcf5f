#pragma once
// What the program keeps of its windows for the user's comfort: a window's
// place, a hint's state, a remembered answer. Failing to keep it loses
// nothing the user made, so it never stops a window from closing or the
// action the user asked for. The failure is told all the same, each distinct
// failure once per run: with settings that cannot be written, every window
// that closes would repeat it.
//
// Interface thread only.
#include <functional>

namespace kairon {

// Runs Write; a SettingsError it raises is told (once), never passed on.
void StoreWindowState(const std::function<void()>& write);

}  // namespace kairon

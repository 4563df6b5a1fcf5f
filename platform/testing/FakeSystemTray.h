#pragma once
// A system tray on the test's X display, as the freedesktop tray protocol
// has it: it owns the tray selection of the first screen, so that programs
// find a tray there, and notes the icons that ask to dock. It embeds nothing.
#include <cstdint>
#include <vector>

#include "platform/WindowSystem.h"

struct xcb_connection_t;

namespace kairon {

class FakeSystemTray {
public:
    // Owns the selection when no other tray does; IsRunning tells.
    FakeSystemTray();
    ~FakeSystemTray();
    FakeSystemTray(const FakeSystemTray&) = delete;
    FakeSystemTray& operator=(const FakeSystemTray&) = delete;

    bool IsRunning() const { return running_; }
    // The windows that asked to dock so far, oldest first.
    const std::vector<WindowId>& DockRequests();

private:
    xcb_connection_t* connection_ = nullptr;
    uint32_t opcode_ = 0;
    bool running_ = false;
    std::vector<WindowId> docked_;
};

}  // namespace kairon

#pragma once
// What the program asks the desktop about its windows, the pointer and the
// screen saver. The X11 implementation lives in platform/x11; tests use
// platform/testing/FakeWindowSystem.
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace kairon {

// A top-level window; 0 stands for no window.
using WindowId = uint32_t;

struct PointerState {
    int X = 0;  // on the root window
    int Y = 0;
    bool PrimaryButtonDown = false;  // after the user's button mapping
};

class IWindowSystem {
public:
    virtual ~IWindowSystem() = default;

    // The window the user works in, 0 when there is none.
    virtual WindowId ForegroundWindow() = 0;
    // Empty for a window that is gone or has no caption or class.
    virtual QString WindowCaption(WindowId window) = 0;
    virtual QString WindowClass(WindowId window) = 0;
    // The process that owns the window, 0 when unknown.
    virtual uint32_t WindowProcessId(WindowId window) = 0;
    // The window this one is transient for, 0 when none.
    virtual WindowId WindowOwner(WindowId window) = 0;
    // The window is mapped: shown, not hidden or iconified. False for a
    // window that is gone.
    virtual bool WindowMapped(WindowId window) = 0;
    // Every top-level window, hidden ones included, the topmost first.
    virtual std::vector<WindowId> TopLevelWindows() = 0;
    // 1 while the screen saver runs, 0 when not, -1 when that can't be told.
    virtual int ScreenSaverState() = 0;
    // Empty when the pointer can't be read.
    virtual std::optional<PointerState> Pointer() = 0;
    // Asks for Window to become the active one; nothing for 0. The window
    // manager may refuse; a window that is gone is no error.
    virtual void ActivateWindow(WindowId window) { (void)window; }

    // For a thread that would otherwise look for input again and again:
    // WatchInput starts watching (false when this system can't tell input;
    // then nothing waits), and WaitForInput sleeps until the user gave input
    // after that (a key, a button, a pointer move of any kind), the screen
    // saver started or stopped, InterruptWait was called or Timeout passed.
    virtual bool WatchInput() { return false; }
    virtual void WaitForInput(std::chrono::milliseconds timeout) { (void)timeout; }
    // Ends the running WaitForInput, or else the next one, at once. The one
    // call that is safe from any thread.
    virtual void InterruptWait() {}
};

}  // namespace kairon

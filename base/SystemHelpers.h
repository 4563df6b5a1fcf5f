#pragma once
// Questions about processes, windows, the pointer and the screen saver, in
// the terms the tracking code uses. The desktop is passed in explicitly.
#include "platform/WindowSystem.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kairon {

// The executable of the process in lower case (ASCII letters only): its full
// path when `fullPath` is set, else the file name alone. Empty when the
// process is unknown.
QString GetProcessFileName(uint32_t processId, bool fullPath);

// The class and the caption of a window; empty for window 0.
QString GetWindowClassText(IWindowSystem& windows, WindowId window);
QString GetWindowCaptionText(IWindowSystem& windows, WindowId window);

// The primary (after a left-handed swap, the right) mouse button is down.
bool IsLeftMouseButtonDown(IWindowSystem& windows);

// 1 while the screen saver runs, 0 when not, -1 when that can't be told.
int IsScreenSaverRunning(IWindowSystem& windows);

// The top-level windows of one process.
class TProcessWindows {
public:
    struct Line {
        QString Caption;
        WindowId Window = 0;
        friend bool operator==(const Line&, const Line&) = default;
    };

    explicit TProcessWindows(IWindowSystem& windows) : windows_(windows) {}

    // The process listed last, 0 before the first listing.
    uint32_t ProcessId() const { return processId_; }
    // One line per window, in the desktop's order (topmost first).
    const std::vector<Line>& List() const { return list_; }

    // Lists every top-level window of the process, hidden and caption-less
    // ones included. Windows whose process is unknown belong to no process,
    // so process 0 lists nothing.
    const std::vector<Line>& Enumerate(uint32_t processId);

private:
    IWindowSystem& windows_;
    uint32_t processId_ = 0;
    std::vector<Line> list_;
};

}  // namespace kairon

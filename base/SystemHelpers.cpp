/*
 * Thin adapters from the tracking code's questions to the window system and the process lookup.
 * TProcessWindows keeps the last process id and its window list between calls; each Enumerate
 * rebuilds both.
 */
#include "base/SystemHelpers.h"

#include "base/AsciiText.h"
#include "platform/ProcessInfo.h"

namespace kairon {

QString GetProcessFileName(uint32_t processId, bool fullPath) {
    // The case is lowered before the path is cut. With no '/' in the path, lastIndexOf gives -1,
    // so mid(0) keeps the whole text.
    const QString path = AsciiLowerCase(ProcessExecutablePath(processId));
    return fullPath ? path : path.mid(path.lastIndexOf(u'/') + 1);
}

QString GetWindowClassText(IWindowSystem& windows, WindowId window) {
    return window == 0 ? QString() : windows.WindowClass(window);
}

QString GetWindowCaptionText(IWindowSystem& windows, WindowId window) {
    return window == 0 ? QString() : windows.WindowCaption(window);
}

bool IsLeftMouseButtonDown(IWindowSystem& windows) {
    const std::optional<PointerState> pointer = windows.Pointer();
    return pointer && pointer->PrimaryButtonDown;
}

int IsScreenSaverRunning(IWindowSystem& windows) { return windows.ScreenSaverState(); }

const std::vector<TProcessWindows::Line>& TProcessWindows::Enumerate(uint32_t processId) {
    list_.clear();
    processId_ = processId;
    // The list and the id are reset before this return. Without the return, windows whose process
    // is reported as 0 would be listed for process 0.
    if (processId == 0) return list_;
    std::vector<Line> found;
    for (const WindowId window : windows_.TopLevelWindows()) {
        if (windows_.WindowProcessId(window) == processId) {
            found.push_back({windows_.WindowCaption(window), window});
        }
    }
    list_ = std::move(found);
    return list_;
}

}  // namespace kairon

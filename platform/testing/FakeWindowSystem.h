#pragma once
// An IWindowSystem whose windows, foreground, screen saver and pointer the
// test sets. Safe to use from several threads at once.
#include "platform/WindowSystem.h"

#include <map>
#include <mutex>

namespace kairon {

class FakeWindowSystem final : public IWindowSystem {
public:
    struct Window {
        QString Class;
        QString Caption;
        uint32_t ProcessId = 0;
        WindowId Owner = 0;
        bool Mapped = true;
    };

    // Adds a window below the others, or replaces the data of a known one
    // (keeping its place).
    void SetWindow(WindowId id, const Window& window);
    void RemoveWindow(WindowId id);
    // The order of TopLevelWindows(), topmost first; must name every window.
    void SetOrder(const std::vector<WindowId>& topFirst);
    void SetForeground(WindowId id);
    void SetScreenSaverState(int state);
    void SetPointer(std::optional<PointerState> pointer);

    WindowId ForegroundWindow() override;
    QString WindowCaption(WindowId window) override;
    QString WindowClass(WindowId window) override;
    uint32_t WindowProcessId(WindowId window) override;
    WindowId WindowOwner(WindowId window) override;
    bool WindowMapped(WindowId window) override;
    std::vector<WindowId> TopLevelWindows() override;
    int ScreenSaverState() override;
    std::optional<PointerState> Pointer() override;
    // Records the call and makes Window the foreground one.
    void ActivateWindow(WindowId window) override;
    std::vector<WindowId> Activations() const;

private:
    Window Find(WindowId id) const;  // with the lock held

    mutable std::mutex mutex_;
    std::map<WindowId, Window> windows_;
    std::vector<WindowId> order_;
    WindowId foreground_ = 0;
    std::vector<WindowId> activations_;
    int screenSaverState_ = 0;
    std::optional<PointerState> pointer_ = PointerState{};
};

}  // namespace kairon

#pragma once
// Test views for the objects the activity threads own: each forwards to an
// object the test keeps and counts the calls that mark a thread's progress.
#include <atomic>

#include "platform/WindowSystem.h"
#include "platform/ipc/ManualResetEvent.h"

namespace kairon {

// Forwards to Target; counts the waits begun.
class ObservedEvent final : public IManualResetEvent {
public:
    explicit ObservedEvent(IManualResetEvent& target, std::atomic<int>& waitsBegun)
        : target_(target), waitsBegun_(waitsBegun) {}
    void Set() override { target_.Set(); }
    void Reset() override { target_.Reset(); }
    bool IsSet() const override { return target_.IsSet(); }
    WaitResult Wait(WaitTimeout timeout) override {
        waitsBegun_.fetch_add(1);
        return target_.Wait(timeout);
    }

private:
    IManualResetEvent& target_;
    std::atomic<int>& waitsBegun_;
};

// Forwards to Target; counts the pointer queries begun (one per poll).
class ObservedWindowSystem final : public IWindowSystem {
public:
    ObservedWindowSystem(IWindowSystem& target, std::atomic<int>& pointerQueries)
        : target_(target), pointerQueries_(pointerQueries) {}
    WindowId ForegroundWindow() override { return target_.ForegroundWindow(); }
    QString WindowCaption(WindowId window) override { return target_.WindowCaption(window); }
    QString WindowClass(WindowId window) override { return target_.WindowClass(window); }
    uint32_t WindowProcessId(WindowId window) override { return target_.WindowProcessId(window); }
    WindowId WindowOwner(WindowId window) override { return target_.WindowOwner(window); }
    bool WindowMapped(WindowId window) override { return target_.WindowMapped(window); }
    std::vector<WindowId> TopLevelWindows() override { return target_.TopLevelWindows(); }
    int ScreenSaverState() override { return target_.ScreenSaverState(); }
    std::optional<PointerState> Pointer() override {
        pointerQueries_.fetch_add(1);
        return target_.Pointer();
    }

private:
    IWindowSystem& target_;
    std::atomic<int>& pointerQueries_;
};

}  // namespace kairon

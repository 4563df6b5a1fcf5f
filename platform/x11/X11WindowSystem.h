#pragma once
// Window, pointer and screen-saver queries on an X server, through xcb.
//
// Each instance owns its own connection, apart from the GUI toolkit's.
// Use one instance per thread: a thread that asks these questions (the
// activity thread, say) opens its own instead of borrowing another thread's.
// xcb itself is thread-safe, so instances never disturb each other.
//
// Windows are the client windows the user sees: a window manager's frames
// are looked through (the client is the window that carries WM_STATE).
//
// After FollowChanges, what a poll asks again and again is kept and read
// from the server's events instead of being asked each time: the active
// window, the caption and class of that window, the process of every window
// asked about (until the window is destroyed: its id may then be reused),
// and the screen saver's state. Asking again then costs no round trip while nothing
// changed. The events queue on the connection until the next question that
// uses them, so an instance that follows changes should keep being asked.
//
// WatchInput arms an alarm on the server's idle-time counter (SYNC
// IDLETIME), which every input sets back, and follows changes; WaitForInput
// then sleeps on the connection until the alarm's event (or a screen saver
// change) comes.
#include "platform/WindowSystem.h"

#include <QByteArray>

#include <map>
#include <memory>
#include <optional>

struct xcb_connection_t;

namespace kairon {

class TX11IdleAlarm;

class X11WindowSystem final : public IWindowSystem {
public:
    // Connects to `displayName`, or to $DISPLAY when it is empty; nullptr
    // when no display can be opened.
    static std::unique_ptr<X11WindowSystem> Open(const QByteArray& displayName = {});
    ~X11WindowSystem() override;
    X11WindowSystem(const X11WindowSystem&) = delete;
    X11WindowSystem& operator=(const X11WindowSystem&) = delete;

    void FollowChanges();

    // _NET_ACTIVE_WINDOW of the window manager; without one, the client
    // window that holds the input focus. 0 for the root, the window
    // manager's own window (_NET_SUPPORTING_WM_CHECK, which it focuses when
    // no client has the focus), a desktop window (_NET_WM_WINDOW_TYPE_DESKTOP)
    // and a window that is gone: no user works in them.
    WindowId ForegroundWindow() override;
    // _NET_WM_NAME, else WM_NAME; at most 1024 bytes of UTF-8.
    QString WindowCaption(WindowId window) override;
    // The class half of WM_CLASS, the instance half when the class is empty.
    QString WindowClass(WindowId window) override;
    // The X server's record of the owning client's process (X-Resource),
    // else the window's own _NET_WM_PID.
    uint32_t WindowProcessId(WindowId window) override;
    // WM_TRANSIENT_FOR.
    WindowId WindowOwner(WindowId window) override;
    bool WindowMapped(WindowId window) override;
    // The root's children from the top of the stack down, each replaced by
    // the client inside when it is a frame; unmapped windows included,
    // popups (mapped override-redirect windows without a client) left out.
    std::vector<WindowId> TopLevelWindows() override;
    // MIT-SCREEN-SAVER: 1 on or cycling, 0 off or disabled, -1 when the
    // extension is missing or the query fails.
    int ScreenSaverState() override;
    std::optional<PointerState> Pointer() override;
    // A _NET_ACTIVE_WINDOW request as a pager sends it (source 2), or the
    // input focus when no window manager keeps that property.
    void ActivateWindow(WindowId window) override;
    // False without the SYNC extension's IDLETIME counter.
    bool WatchInput() override;
    void WaitForInput(std::chrono::milliseconds timeout) override;
    void InterruptWait() override;

private:
    struct Atoms {
        uint32_t NetActiveWindow = 0;
        uint32_t NetWmName = 0;
        uint32_t NetWmPid = 0;
        uint32_t WmState = 0;
        uint32_t Utf8String = 0;
        uint32_t CompoundText = 0;
        uint32_t NetSupportingWmCheck = 0;
        uint32_t NetWmWindowType = 0;
        uint32_t NetWmWindowTypeDesktop = 0;
    };

    // What FollowChanges keeps; a value not known is asked for the next
    // time it is wanted.
    struct Followed {
        bool On = false;
        std::optional<WindowId> Active;
        WindowId Watched = 0;  // the window whose property changes are selected
        std::optional<QString> Caption;
        std::optional<QString> Class;
        std::map<WindowId, uint32_t> Processes;  // of live windows, never 0
        std::optional<int> ScreenSaver;
    };

    X11WindowSystem(xcb_connection_t* connection, uint32_t root);
    void InternAtoms();
    // Takes the queued events into what is followed.
    void ReadEvents();
    void ForgetWatched();
    // Follows the changes of Window (none: of no window).
    void Watch(WindowId window);
    // Our events on Window: the watched one's property changes, and the
    // destruction of every window whose answers are kept.
    void SelectEvents(WindowId window);
    bool Watching(WindowId window);
    WindowId ActiveWindowProperty();
    WindowId FocusedClient();
    // Window, or 0 when it is the desktop's own (see ForegroundWindow).
    WindowId UserWindowOrNone(WindowId window);
    QString ReadCaption(WindowId window);
    QString ReadClass(WindowId window);
    uint32_t ReadProcessId(WindowId window);
    int ReadScreenSaverState();
    void DetectExtensions();
    bool HasWmState(WindowId window);
    WindowId ParentOf(WindowId window);
    std::vector<WindowId> ChildrenOf(WindowId window);
    std::vector<WindowId> FindClients(const std::vector<WindowId>& starts);
    WindowId ClientOfFocus(WindowId focus);

    xcb_connection_t* connection_;
    uint32_t root_;
    Atoms atoms_;
    bool hasResourceExtension_ = false;
    bool hasScreenSaverExtension_ = false;
    uint8_t screenSaverFirstEvent_ = 0;
    Followed followed_;
    std::unique_ptr<TX11IdleAlarm> idleAlarm_;
    bool idleAlarmTried_ = false;
    bool inputSeen_ = false;  // the alarm's event came since WatchInput
    int interrupt_;           // an eventfd that InterruptWait writes
};

}  // namespace kairon

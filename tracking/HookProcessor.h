#pragma once
// The hook processor: binds the input hook library for the whole run and
// polls, on a thread of its own, for activity that the hook does not see.
//
// Each poll, 5 times a second (once a second with idle detection off):
// - while the screen saver runs and pausing on it is on, it asks the open
//   project's activity thread to discard the time it waited (RestartTiming);
// - when the pointer has moved, or always with idle detection off, it sets
//   the activity event, except while the screen saver pauses tracking.
// At rest (the pointer still, idle detection on, no screen saver pausing)
// the thread sleeps after the poll until the next input or a screen saver
// change (IWindowSystem::WaitForInput) instead of polling on: the pointer
// can't move without input.
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "platform/WindowSystem.h"
#include "platform/ipc/ManualResetEvent.h"
#include "tracking/HookLibrary.h"
#include "tracking/StopSignal.h"
#include "tracking/IdleSettings.h"
#include "tracking/WorkerFaultReport.h"

namespace kairon {

// The message shown when the hook library or one of its exports is missing.
QString HookLibraryMissingText();

class THookProcessor {
public:
    struct TSources {
        // Pointer and screen saver on a connection of the processor's own;
        // nullptr without a display (then no pointer activity is seen).
        std::unique_ptr<IWindowSystem> Windows;
        std::unique_ptr<IManualResetEvent> UserActive;
        // The open project's activity thread discards its waited time when
        // this is set.
        std::atomic<bool>* RestartTiming = nullptr;
        // Called from the poll thread.
        std::function<TIdleSettings()> Settings;
        std::function<bool()> ApplicationClosing;
    };

    // Binds the library at LibraryPath, calls SetHook and starts polling.
    // When the library or an export is missing, tells the user (nothing of
    // the library is called) and throws EFatalError.
    THookProcessor(const QString& libraryPath, TSources sources);
    // Stops the poll (at once, not at the end of its period), waits for the
    // thread, calls UnHook and unloads the library.
    ~THookProcessor();
    THookProcessor(const THookProcessor&) = delete;
    THookProcessor& operator=(const THookProcessor&) = delete;

    // Sets the activity event (the indicator does, when the mouse moves over
    // it).
    void SignalUserActive();

private:
    void Run();
    // True when the user is at rest as far as the poll can tell.
    bool Poll(const TIdleSettings& settings);
    // The pointer has moved since the last poll.
    bool CheckActivity();
    bool ScreenSaverPauses(const TIdleSettings& settings);

    TSources sources_;
    std::unique_ptr<THookLibrary> library_;
    PointerState lastCursorPos_;  // only the poll thread touches it
    TWorkerFaultReport faults_{QStringLiteral("The input watch")};
    TStopSignal stop_;
    std::thread thread_;
};

}  // namespace kairon

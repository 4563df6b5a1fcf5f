#include "tracking/ProgramHooks.h"

#include <atomic>

#include "base/Assert.h"
#include "platform/ipc/IpcObjectName.h"
#include "platform/ipc/NamedManualResetEvent.h"
#include "platform/x11/X11WindowSystem.h"
#include "tracking/HookGlobals.h"
#include "tracking/Variables.h"

namespace kairon {

namespace {

// Set by the processor while the screen saver pauses tracking, taken by the
// open project's activity thread. Owned here rather than by a thread, so
// neither reaches into the other, which may be gone.
std::atomic<bool> gRestartTiming{false};

TIdleSettings ProgramSettings() { return ReadIdleSettings(*fConf); }

TTrackingConditions ProgramConditions(std::function<bool()> configMode) {
    return {
        .Settings = ProgramSettings,
        .ConfigMode = std::move(configMode),
        .OwnWindowActive = [] { return OwnWindowActive.load(); },
        .ApplicationClosing = IsApplicationClosing,
    };
}

}  // namespace

std::unique_ptr<THookProcessor> MakeProgramHookProcessor(const QString& installFolder) {
    KAIRON_ASSERT(fConf != nullptr, "MakeProgramHookProcessor: fConf = nil");
    THookProcessor::TSources sources;
    if (std::unique_ptr<X11WindowSystem> windows = X11WindowSystem::Open()) {
        // The screen saver is asked every poll and seldom changes.
        windows->FollowChanges();
        sources.Windows = std::move(windows);
    }
    sources.UserActive = std::make_unique<NamedManualResetEvent>(kUserActiveEventName);
    sources.RestartTiming = &gRestartTiming;
    sources.Settings = ProgramSettings;
    sources.ApplicationClosing = IsApplicationClosing;
    return std::make_unique<THookProcessor>(HookLibraryPath(installFolder), std::move(sources));
}

std::unique_ptr<THookEvents> MakeProgramHookEvents(TProject& project,
                                                   std::function<void()> flushIdleRecord,
                                                   std::function<bool()> configMode) {
    KAIRON_ASSERT(fConf != nullptr && CommonArea != nullptr,
                  "MakeProgramHookEvents: fConf or CommonArea = nil");
    THookEvents::TSources sources;
    sources.UserActive = std::make_unique<NamedManualResetEvent>(kUserActiveEventName);
    sources.CommonArea = CommonArea.get();
    sources.RestartTiming = &gRestartTiming;
    sources.Conditions = ProgramConditions(std::move(configMode));
    return std::make_unique<THookEvents>(project, std::move(flushIdleRecord), std::move(sources));
}

}  // namespace kairon

#pragma once
// The hook processor and the activity threads of the running program, bound
// to its shared objects and globals: the event "TMPR_UserActive", the common
// area (HookGlobals.h), the settings (fConf), OwnWindowActive and the
// closing flag.
//
// Both read fConf and the common area from their threads: release those
// only after the processor and every activity thread are gone.
#include <QString>

#include <functional>
#include <memory>

#include "tracking/HookEvents.h"
#include "tracking/HookProcessor.h"

namespace kairon {

class TProject;

// Binds libTMPRHook.so in InstallFolder (the program's own folder, ending
// in "/"). Without a display the processor polls nothing; the hook library
// then warns on standard error. When the library is missing, the user is
// told and EFatalError raised (see THookProcessor).
std::unique_ptr<THookProcessor> MakeProgramHookProcessor(const QString& installFolder);

// The activity thread of Project, not started yet. FlushIdleRecord is the
// project finder's FlushRecord(true); ConfigMode tells whether a modal
// window is open. Both are called on the activity thread.
std::unique_ptr<THookEvents> MakeProgramHookEvents(TProject& project,
                                                   std::function<void()> flushIdleRecord,
                                                   std::function<bool()> configMode);

}  // namespace kairon

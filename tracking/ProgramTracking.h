#pragma once
// The tracking of the running program: the file of unknown applications,
// the project loader with the open project (its finder and activity
// thread) and the hook processor, made at start-up and released in order at
// the end; and the tick that drives the open project's finder.
#include <QString>

#include <memory>

namespace kairon {

class TAppBase;
class TElementLibrary;
class THookProcessor;
class TProjectLoader;

extern std::unique_ptr<TAppBase> AppBase;
extern std::unique_ptr<TProjectLoader> ProjectLoader;
extern std::unique_ptr<THookProcessor> HookProcessor;

// Makes AppBase (active while unknown applications are traced), the loader
// owning Library with the start-up project open, then the hook processor
// from InstallFolder. Needs fConf, the common area and an X display (a
// runtime_error without one); a missing hook library raises EFatalError
// after the user was told.
void StartTracking(std::unique_ptr<TElementLibrary> library, const QString& installFolder);
// One tracking step of the open project's finder. An error is reported to
// the user and the next tick goes on.
void TrackingTick();
// Stops the hook processor, saves the open project, then frees AppBase and
// the loader: the activity thread ends, the open record is appended and
// "LastLoaded" written. A failed save is reported and the rest still runs.
// Does nothing for what is already released.
void EndTracking();

}  // namespace kairon

#pragma once
// The tracking of the running program: the file of unknown applications,
// the project loader with the open project (its finder and activity
// thread) and the hook processor, made at start-up and released in order at
// the end; and the tick that drives the open project's finder.
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace kairon {

class TAppBase;
class TElementLibrary;
class TPrjElement;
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
// The open project's finder's next tick detects the window in front anew,
// even when it is the one it saw last (as after a window of ours paused
// tracking).
void ForgetForegroundWindow();
// The process of the window in front, 0 when there is none.
uint32_t ForegroundProcessId();
// Whether the display's screen saver runs (1) or not (0); -1 when the
// display can't tell or tracking has not started. Interface thread.
int ScreenSaverState();
// The open project's activity thread is not running yet, or its last wait
// ended with input; also true while no project is open.
bool ActivityActive();
// Takes the seconds the open project's activity thread credited since the
// last call (0 without an open project).
int32_t TakeActivitySeconds();
// Has the activity thread count the user as active, as input would.
void SignalUserActive();
// Called on the interface thread after every opening of a project; empty
// for none.
void SetProjectReloadedHandler(std::function<void()> handler);
// Asks the loader's Yes/No questions (true for Yes), on the interface
// thread; empty: every answer is No.
void SetLoaderQuestionHandler(std::function<bool(const QString& text)> handler);
// Called on the interface thread before the open project's log and tree are
// freed; empty for none.
void SetProjectClosingHandler(std::function<void()> handler);
// Asks the user, on the interface thread inside the tracking tick, where a
// new entry belongs; empty for no question.
void SetShowTeacherHandler(std::function<void(TPrjElement&)> handler);
// The window in front and the request to activate one, on the tracking
// connection (0 and nothing before StartTracking).
uint32_t TrackingForegroundWindow();
void TrackingActivateWindow(uint32_t window);
// Shows (true) and frees (false) the waiting window of the log purge, on
// the interface thread; set it before StartTracking, whose start-up project
// may purge. Empty for none.
void SetPurgeWindowHandler(std::function<void(bool shown)> handler);
// The counter of the program's configuration mode that every activity
// thread reads (tracking pauses while it is above 0); nullptr for none.
// Counter must outlive the loader's activity threads.
void SetConfigModeCounter(const std::atomic<int32_t>* counter);

// The steps of the orderly end, in this order; each does nothing for what
// is released already.
// Stops the poll and unbinds the hook library.
void StopHookProcessor();
// Saves the loaded project (raises what the save raises).
void SaveCurrentProject();
// Saves the file of unknown applications while it is traced (raises what the
// save raises), and frees it also then.
void ReleaseAppBase();
// Frees the loader: the activity thread ends, the open record is appended
// and "LastLoaded" written; then the finder's desktop connection.
void ReleaseProjectLoader();

}  // namespace kairon

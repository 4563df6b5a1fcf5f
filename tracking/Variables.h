#pragma once
// Process-wide globals of the main program, made by InitVariables and
// released by FinalizeVariables.
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "model/ElementLibrary.h"
#include "tracking/AppErrorHandler.h"
#include "tracking/ConfStore.h"
#include "tracking/ProgramFolders.h"

namespace kairon {

// What the start-up code hands to InitVariables.
struct StartupEnvironment {
    QStringList Arguments;        // as on the command line, the program itself first
    QString ExecutableFolder;     // folder of the running executable
    std::function<int()> ScreenWidth;  // width of the primary screen, pixels
};

extern ProgramFolders Folders;
// The program folder and its subfolders, each ending in "/".
extern QString ProgramFolder;
extern QString ProjectsFolder;
extern QString ElLibsFolder;
extern QString DocsFolder;
extern QString TemplatesFolder;
extern QString AutoGrpFolder;

extern uint32_t OwnProcessId;
// False only when the first argument is "-nopos" in any case.
extern bool RestorePositions;
// Set once when the program is to end; polled by every loop and timer.
extern std::atomic<bool> ApplicationClosing;
// "key=text" lines of the hint file.
extern QStringList HintsList;
extern std::unique_ptr<TAppErrorHandler> AppErrorHandler;
extern std::unique_ptr<TConfStore> fConf;
// The shipped library of known applications, loaded once at start-up,
// published process-wide and owned by the project loader
// (ProgramTracking.h).
extern TElementLibrary* ElementLib;
// True while the program's own window is in front.
extern std::atomic<bool> OwnWindowActive;

void InitVariables(const StartupEnvironment& environment);
// The orderly end: saves what is to be kept and releases the globals, step by
// step in a fixed order. A step that fails is reported to the user and the
// steps after it still run. Returns false when a step failed, that is when
// something could not be saved. Safe to call more than once: the second call
// finds every global released and does nothing. Not called after a failed
// InitVariables, so nothing is written then.
bool FinalizeVariables();

// Who asked for the end. Only an end the user chose may wait on the user
// (a message box); a signal, the session manager, an automation client or
// the loss of the display may not, since nobody may be there to answer.
enum class TEndRequest { ByUser, Unattended };

// Sets the closing flag and ends the message loop. The first request of a
// run decides who asked.
void CloseApplication(TEndRequest request);
bool IsApplicationClosing();
// The end was asked for by the user (Exit). Interface thread only.
bool EndChosenByUser();

// Saves the settings after the configuration dialog was confirmed. A
// failure is told (once a run, see SettingsFailures.h), not raised; the
// fields in memory stay what the program works with.
void SaveAndUpdateConfigData();

QString GetHintText(const QString& Key);

// RestorePositions for these command-line arguments (program first).
bool RestorePositionsFor(const QStringList& arguments);

}  // namespace kairon

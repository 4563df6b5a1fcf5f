#pragma once
// The controller and the floating indicator of the running program, bound
// to the tracker: the indicator's heartbeat drives the project finder, and
// the controller's configuration mode is the one the activity threads read.
#include <functional>
#include <memory>

#include "ui/controller/SystemTrayView.h"
#include "ui/kit/ConfigModeHooks.h"
#include "ui/operations/ElementOperations.h"

namespace kairon {

class TDataMod;
class TPrjElement;
class TSoundTest;
class TfIndicator;
struct TConfigHost;
struct TDeployment;
struct TPrjGroupsHost;
struct TMainWindowCommandSource;

class ProgramWindows {
public:
    // Needs the settings and the project loader (after InitVariables). Shows
    // the indicator and starts the timers.
    ProgramWindows();
    // Must outlive the loader's activity threads (they read the controller's
    // configuration mode): free it after the orderly end.
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TDataMod& DataMod() { return *dataMod_; }
    // The brackets of a modal window: the controller's configuration mode,
    // with the indicator out of the topmost layer meanwhile.
    TConfigModeHooks ConfigModeHooks();
    // Before the orderly end: no tracking step or AutoSave runs any more,
    // and errors no longer open the error dialog.
    void StopTimers();

private:
    // The new-application question for an entry the finder has just filed.
    void ShowTeacher(TPrjElement& entry);
    // The configuration dialog's seams; makes the program's one sound test.
    TConfigHost ConfigHost();
    // The autogroup manager's seams over the loaded project.
    TPrjGroupsHost AutoGroupsHost();
    // The controller's commands over project files, help, feedback, task
    // and reset actions.
    void ProvideControllerCommands(const TDeployment& deployment);
    // The to-do editor in configuration mode, asking Questions.
    TTodoEditor TaskEditor(const TOperationQuestions& questions);
    // The main window's seams, for the controller's command and the first run.
    TMainWindowCommandSource MainWindowSource();

    SystemTrayView tray_;
    std::unique_ptr<TSoundTest> sound_;
    std::unique_ptr<TDataMod> dataMod_;
    std::unique_ptr<TfIndicator> indicator_;
    std::function<void()> removeErrorDialog_;
};

}  // namespace kairon

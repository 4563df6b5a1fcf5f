/*
 * Builds the controller and the floating indicator and wires both to the tracking globals through
 * host structs of callbacks. Most callbacks ask ProjectLoader at call time through LoadedProject
 * and LoadedLog, so they follow reloads and give null or zero without a loader. Callbacks that
 * capture this reach dataMod_ and indicator_: dataMod_ is made first, so its host tests indicator_
 * for null. Handlers installed in global slots are cleared in the destructor before indicator_ is
 * freed. StopTimers must run before the orderly end.
 */
#include "app/ProgramWindows.h"

#include "model/AppBase.h"
#include "model/Log.h"
#include "tracking/Deployment.h"
#include "tracking/PrjFinder.h"
#include "tracking/ProgramTracking.h"
#include "tracking/ProjectLoader.h"
#include "tracking/Variables.h"
#include "ui/controller/AboutCommand.h"
#include "ui/controller/AutoGroupsCommand.h"
#include "ui/controller/CommandDialogs.h"
#include "ui/controller/ConfigCommand.h"
#include "ui/controller/DataMod.h"
#include "ui/controller/DescribeAppsCommand.h"
#include "ui/controller/FeedbackCommands.h"
#include "ui/controller/HelpCommands.h"
#include "ui/controller/MainWindowCommand.h"
#include "ui/controller/ProjectFileCommands.h"
#include "ui/controller/ReportCommand.h"
#include "ui/controller/ResetCommands.h"
#include "ui/controller/TaskCommands.h"
#include "ui/controller/ViewLogCommand.h"
#include "ui/dialogs/ConfWizard.h"
#include "ui/dialogs/MoveTo.h"
#include "ui/dialogs/OperationQuestionBoxes.h"
#include "ui/dialogs/SoundTest.h"
#include "ui/dialogs/Teacher.h"
#include "ui/dialogs/TodoEditor.h"
#include "ui/indicator/Indicator.h"
#include "ui/indicator/IndicatorBinding.h"
#include "ui/kit/ErrorDialog.h"
#include "ui/kit/Forms.h"
#include "ui/mainwindow/PropTabs.h"
#include "ui/operations/ProjectPrompt.h"

namespace kairon {
namespace {

// Null when there is no loader; the loader may also return null itself.
TProject* LoadedProject() { return ProjectLoader ? ProjectLoader->Project() : nullptr; }
TLog* LoadedLog() { return ProjectLoader ? ProjectLoader->Log() : nullptr; }

// The lists of projects over the loaded project, as the vexo mode shows them.
TElementListSource LoadedListSource() {
    // Both callbacks run at each use: the project is looked up again and DumbMode read from fConf
    // at that time.
    return {LoadedProject, [] { return !fConf->DumbMode; }};
}

// A project the user names, added under the root of the loaded project.
TPrjElement* PromptNewProject() {
    TProject* project = LoadedProject();
    // Without a loaded project no input box is shown and null is returned.
    return project ? CreateProjectByPrompt(*project, ProjectNameInputBox(nullptr)) : nullptr;
}

// The same, asked for as the autogroup it will become.
TPrjElement* PromptNewAutogroup() {
    TProject* project = LoadedProject();
    return project ? CreateProjectByPrompt(*project, AutogroupNameInputBox(nullptr)) : nullptr;
}

}  // namespace

// Order matters: dataMod_ before indicator_, since the indicator is built on it, and commands
// last.
ProgramWindows::ProgramWindows() {
    TDataModHost dataModHost;
    dataModHost.IsProjectLoaded = [] { return ProjectLoader && ProjectLoader->IsLoaded(); };
    dataModHost.AppendRefused = [] {
        const TLog* log = LoadedLog();
        return log != nullptr && log->AppendRefused();
    };
    dataModHost.SaveCurrentProject = [] { SaveCurrentProject(); };
    dataModHost.SetUnknownAppsTracing = [](bool on) {
        if (AppBase) AppBase->SetActive(on);
    };
    // These run from DataMod, which exists before indicator_ and outlives its reset in the
    // destructor, hence the null tests.
    dataModHost.SetIndicatorTimerEnabled = [this](bool on) {
        if (indicator_) indicator_->SetHeartbeatEnabled(on);
    };
    dataModHost.IndicatorHidden = [this] { return indicator_ && indicator_->isHidden(); };
    dataModHost.UnhideIndicator = [this] {
        if (indicator_) indicator_->SetHidden(false);
    };
    dataModHost.ShowIndicator = [this] {
        if (!indicator_) return;
        indicator_->SetHidden(false);
        indicator_->raise();
        indicator_->activateWindow();
    };
    dataModHost.Exit = [] { CloseApplication(TEndRequest::ByUser); };
    dataModHost.TrackingResumed = ForgetForegroundWindow;
    // tray_ is declared before dataMod_, so it is already built when passed here.
    dataMod_ = std::make_unique<TDataMod>(*fConf, tray_, std::move(dataModHost));
    // Points into dataMod_; the destructor clears it before dataMod_ is freed.
    SetConfigModeCounter(&dataMod_->ConfigModeCounter());
    // Questions pause tracking but leave the indicator in the topmost layer.
    ControllerConfigMode() = {[this] { dataMod_->EnterConfigMode(); },
                              [this] { dataMod_->LeaveConfigMode(); }};

    TIndicatorHost indicatorHost;
    indicatorHost.Project = LoadedProject;
    indicatorHost.UpdateFinder = TrackingTick;
    indicatorHost.FinderConfirmed = [] {
        // Every finder the loader holds is the program's TPrjFinder.
        const auto* finder =
            ProjectLoader ? static_cast<const TPrjFinder*>(ProjectLoader->Finder()) : nullptr;
        return finder != nullptr && finder->Confirmed();
    };
    // Zero seconds when no log is loaded.
    indicatorHost.SecondsInPeriod = [](bool continueScan, TDateTime start, TDateTime end) {
        TLog* log = LoadedLog();
        return log ? log->SecondsInPeriod(continueScan, start, end) : int64_t{0};
    };
    indicatorHost.ForegroundProcessId = ForegroundProcessId;
    indicatorHost.EndSession = [] { CloseApplication(TEndRequest::Unattended); };
    // Captures this to reach dataMod_ when the indicator asks for the first-run window.
    indicatorHost.ShowFirstRunWindow = [this] {
        ShowMainWindow(*dataMod_, *fConf, MainWindowSource(), TfMain::kFirstRunMode);
    };
    BindIndicatorToTracking(indicatorHost, ConfigModeHooks());
    indicator_ = std::make_unique<TfIndicator>(*dataMod_, *fConf, std::move(indicatorHost));
    // Dereferences indicator_ unchecked; it is set only after indicator_ exists and cleared in the
    // destructor before the reset.
    SetProjectReloadedHandler([this] {
        indicator_->ProjectReloaded();
        if (TfMain* window = OpenMainWindow()) window->ProjectReloaded();
    });
    // The quick-info worker reads the log and the tree that closing frees.
    SetProjectClosingHandler([] {
        if (TfrPropTabs* tabs = ActivePropTabs()) tabs->StopQuickInfo();
    });
    SetShowTeacherHandler([this](TPrjElement& entry) { ShowTeacher(entry); });

    const TDeployment deployment = ShippedDeployment();
    ProvideReportCommand(*dataMod_, {LoadedProject, LoadedLog, ConfigModeHooks()});
    ProvideAboutCommand(*dataMod_, ConfigModeHooks());
    // The error dialog gets the controller's brackets, not ConfigModeHooks, so the indicator keeps
    // its layer while it shows.
    TErrorDialogHost errorHost = DefaultErrorDialogHost();
    errorHost.ConfigMode = ControllerConfigMode();
    errorHost.BugAddress = deployment.BugAddress;
    // The remover runs in StopTimers and again in the destructor, so on the orderly path it is
    // called twice.
    removeErrorDialog_ = InstallErrorDialog(std::move(errorHost));
    // ConfigHost also makes sound_, so this line is where the sound test comes into being.
    ProvideConfigCommand(*dataMod_, *fConf, ConfigHost());
    ProvideAutoGroupsCommand(*dataMod_, *fConf, LoadedProject, AutoGroupsHost());
    ProvideViewLogCommand(*dataMod_, {LoadedLog, ConfigModeHooks()});
    ProvideDescribeAppsCommand(
        *dataMod_, {[] { return AppBase.get(); }, ConfigModeHooks(), deployment.AppsAddress});
    ProvideControllerCommands(deployment);
    ProvideMainWindowCommand(*dataMod_, *fConf, MainWindowSource());
    InstallFormBroadcastSink();
    // Binds to the project loaded at this moment; later reloads reach the windows through the
    // reload handler.
    dataMod_->AttachProjectEvents(LoadedProject());
    dataMod_->UpdateFromConfig();
    indicator_->show();
    // Timers start last, once every command and handler is wired, so no tick finds a seam missing.
    dataMod_->SetTimersEnabled(true);
}

// Clears every global slot holding a callback on this before freeing the indicator; the counter
// goes last, while dataMod_ still exists.
ProgramWindows::~ProgramWindows() {
    removeErrorDialog_();
    SetProjectReloadedHandler({});
    SetProjectClosingHandler({});
    SetShowTeacherHandler({});
    SetLoaderQuestionHandler({});
    ControllerConfigMode() = {};
    indicator_.reset();
    SetConfigModeCounter(nullptr);
}

TConfigModeHooks ProgramWindows::ConfigModeHooks() {
    // Both dereference indicator_ unchecked: only valid between the indicator's creation and its
    // reset.
    return {[this] { indicator_->EnterConfigMode(); }, [this] { indicator_->LeaveConfigMode(); }};
}

void ProgramWindows::ShowTeacher(TPrjElement& entry) {
    TProject* project = LoadedProject();
    // Nothing is asked when no project is loaded.
    if (!project) return;
    TTeacherHost host;
    host.ListSource = LoadedListSource();
    host.ConfigMode = ConfigModeHooks();
    host.UpdateFromConfig = [this] { dataMod_->UpdateFromConfig(); };
    host.CreateProjectByPrompt = PromptNewProject;
    host.RebuildProjectButtons = [this] { indicator_->RebuildProjectButtons(); };
    host.ForegroundWindow = TrackingForegroundWindow;
    host.ActivateWindow = TrackingActivateWindow;
    // Local: the teacher and its host live only for this call.
    TTeacher teacher(*project, *fConf, std::move(host));
    teacher.Execute(entry);
}

TConfigHost ProgramWindows::ConfigHost() {
    // Each call replaces sound_; host.Sound points at the newest one.
    sound_ = std::make_unique<TSoundTest>(ProgramFolder, Folders.ShippedData + "Sounds/");
    TConfigHost host;
    host.ConfigMode = ConfigModeHooks();
    host.ApplySettings = [this] { indicator_->ApplySettings(); };
    host.ScreenSaverState = [] { return ScreenSaverState(); };
    host.SaveProject = [] { SaveCurrentProject(); };
    host.SaveSettings = [] { SaveAndUpdateConfigData(); };
    host.UpdateFromConfig = [this] { dataMod_->UpdateFromConfig(); };
    host.Sound = sound_.get();
    host.ProgramFolder = ProgramFolder;
    host.ProjectsFolder = ProjectsFolder;
    return host;
}

void ProgramWindows::ProvideControllerCommands(const TDeployment& deployment) {
    const TCommandDialogs dialogs = QtCommandDialogs();
    // The loader's own questions use the same yes/no dialog as the file commands.
    SetLoaderQuestionHandler(dialogs.YesNo);
    ProvideProjectFileCommands(
        *dataMod_,
        {[] { return ProjectLoader.get(); }, dialogs, ConfigModeHooks(), ProjectsFolder,
         // The main window reads the tree again when it is told of a reload.
         [](const QWidget* modal) { return qobject_cast<const TfMain*>(modal) != nullptr; }});
    ProvideHelpCommands(*dataMod_, Folders.ShippedData + QStringLiteral("Docs/"),
                        deployment.SiteHost);
    ProvideFeedbackCommands(*dataMod_, deployment);
    ProvideResetCommands(
        *dataMod_, *fConf,
        {dialogs.YesNo, ConfigModeHooks(), [this] { return indicator_ != nullptr; },
         [this] {
             indicator_->PlaceAtStoredPosition();
             indicator_->ApplySettings();
         }});
    const TOperationQuestions questions = OperationQuestionBoxes();
    TTaskCommandsHost tasks;
    tasks.Project = LoadedProject;
    tasks.Questions = questions;
    // The editor copies Questions, so it outlives this call's host.
    tasks.Edit = TaskEditor(questions);
    tasks.RequestTodoRefresh = [this] { indicator_->RequestTodoRefresh(); };
    ProvideTaskCommands(*dataMod_, std::move(tasks));
}

TTodoEditor ProgramWindows::TaskEditor(const TOperationQuestions& questions) {
    // Each edit builds a fresh comment dialog over the loaded project; its result is the editor's.
    return [this, questions](TPrjElement& project, TCommentElement& task) {
        TfComment editor({LoadedProject, ConfigModeHooks(), questions});
        return editor.Execute(task, project);
    };
}

TPrjGroupsHost ProgramWindows::AutoGroupsHost() {
    TPrjGroupsHost host;
    host.ListSource = LoadedListSource();
    host.ConfigMode = ConfigModeHooks();
    host.CreateProjectByPrompt = PromptNewAutogroup;
    host.RebuildProjectButtons = [this] { indicator_->RebuildProjectButtons(); };
    host.AutoGrpFolder = AutoGrpFolder;
    return host;
}
TMainWindowCommandSource ProgramWindows::MainWindowSource() {
    TMainWindowCommandSource source;
    TMainWindowHost& window = source.Window;
    window.IsLoaded = [] { return ProjectLoader && ProjectLoader->IsLoaded(); };
    window.Project = LoadedProject;
    window.Log = LoadedLog;
    window.DisplayName = [] { return ProjectLoader ? ProjectLoader->GetDisplayName() : QString(); };
    window.ConfigMode = ConfigModeHooks();
    window.ExecuteConfWizard = ExecuteConfWizard;
    window.RebuildProjectButtons = [this] { indicator_->RebuildProjectButtons(); };
    window.Questions = OperationQuestionBoxes();
    window.Tabs.Questions = window.Questions;
    window.Tabs.EditTask = TaskEditor(window.Questions);
    window.Tabs.ChooseTaskTarget = [](const TPrjElement& source) {
        TfMoveTo dialog(LoadedListSource());
        return dialog.ExecuteForTask(&source);
    };
    // The manager opens on the autogroup the page shows, so that its
    // commands act on the one the user chose.
    window.Tabs.ManageAutogroups = [this](TPrjElement& autogroup) {
        TProject* project = LoadedProject();
        // Same test as AutogroupsManageable, so a disabled command is refused here too, as is a
        // missing project.
        if (project == nullptr || !dataMod_->AutoGrpCont->isEnabled()) return;
        TfPrjGroups dialog(*project, *fConf, AutoGroupsHost());
        dialog.ShowFor(&autogroup);
    };
    window.Tabs.AutogroupsManageable = [this] { return dataMod_->AutoGrpCont->isEnabled(); };
    window.Tabs.ConfigMode = [this] { return dataMod_->ConfigMode(); };
    window.Tabs.SwitchVexoMode = [this] {
        // Only an enabled action is triggered, so the page can't switch modes the controller
        // refuses.
        if (dataMod_->VexoMode->isEnabled()) dataMod_->VexoMode->trigger();
    };
    source.ApplySettings = [this] { indicator_->ApplySettings(); };
    source.RebuildProjectButtons = [this] { indicator_->RebuildProjectButtons(); };
    source.RequestTodoRefresh = [this] { indicator_->RequestTodoRefresh(); };
    return source;
}

void ProgramWindows::StopTimers() {
    // From here no timer step runs and errors no longer open the error dialog; the destructor
    // removes it again.
    dataMod_->SetTimersEnabled(false);
    removeErrorDialog_();
}

}  // namespace kairon

/*
 * Creates the program's shared actions and tray menu, and keeps them, the AutoSave timer and the
 * tray icon in step with the settings and with configuration mode. Actions are created disabled
 * and can only be switched on after ProvideCommand records them in provided_; SetActionEnabled
 * never enables an action that is not recorded there. EnterConfigMode and LeaveConfigMode count
 * nested modal windows and act only on the outermost pair, pausing and resuming the timers, the
 * tray state and the main-window action. Requests to the rest of the program go through the host's
 * callbacks, and the toggles flip fields of the shared TConfStore.
 */
#include "ui/controller/DataMod.h"

#include <algorithm>

#include "base/Assert.h"
#include "model/Project.h"
#include "tracking/ConfStore.h"
#include "ui/kit/Forms.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Mnemonics.h"
#include "ui/kit/PrivateMessages.h"

namespace kairon {

namespace {
// Converts AutoSaveTime, which is kept in minutes, into the milliseconds QTimer expects.
constexpr int kMsPerMinute = 60000;
}

TDataMod::TDataMod(TConfStore& conf, ITrayView& tray, TDataModHost host)
    : conf_(conf), tray_(tray), host_(std::move(host)) {
    MainWin = MakeAction("Main window...", "Show main window", 22);
    ExitApp = MakeAction("Exit");
    Help = MakeAction("Help", "Show help contents", 7);
    Config = MakeAction("Configure...", "Shows the configuration dialog.", 9);
    Report = MakeAction("Make report...", "Starts the report builder.", 17);
    ViewLog = MakeAction("View tasks log ...");
    AboutEx = MakeAction("About... ", "About the program");
    ShowAllQuest = MakeAction("Show all questions...");
    ActionAddTask = MakeAction("Add to-do item", "Add new to-do item", 32);
    ActionFinishTask = MakeAction("Mark as successfully finished", "Finish current to-do item", 29);
    ActionFinishUnsuccTask = MakeAction("Mark as unsuccessfully finished",
                                        "Mark current to-do item as unsuccessfully finished", 31);
    ActionDeleteTask = MakeAction("Delete to-do item", "Delete current to-do item", 33);
    ActionCancelTasl = MakeAction("Mark as not started", "Mark as not started", 33);
    fbBugReport = MakeAction("Bug report");
    fbInformationRequest = MakeAction("Information Request");
    fbSuggestions = MakeAction("Suggestions");
    fbHomePage = MakeAction("WWW Home Page");
    fbNewsPage = MakeAction("WWW News page");
    fbDownloadPage = MakeAction("WWW See for updates");
    showTutorial = MakeAction("Show tutorial", {}, 38);
    RestoreIndic = MakeAction("Restore Indicator", "Restore indicator position");
    ActionUseTeach = MakeAction("Use TeachWizard");
    AutoGrpCont = MakeAction("Configure AutoGroups", "Configure autogroups", 43);
    ShowAllHints = MakeAction("Show all hints...");
    VexoMode = MakeAction("Vexo mode", "All vexo functions enabled");
    ActionExportMDB = MakeAction("Export log to SQLite db...");
    TraceApps = MakeAction("Trace unknown applications");
    DescribeApps = MakeAction("Describe applications");
    ActionOpenPrjFile = MakeAction("Open...", "Open Project File");
    ActionSavePrjFileAs = MakeAction("Save As...", "Save project file as...", 45);
    ActionSavePrjFile = MakeAction("Save", "Save project file", 44);
    ActionClearPrjFile = MakeAction("Clear current...", "Clear current project file", 46);
    ActionNewPrjFile = MakeAction("New...");
    // These three show a checkmark, and UpdateFromConfig sets it from the settings rather than
    // from the click.
    for (QAction* toggle : {ActionUseTeach, VexoMode, TraceApps}) toggle->setCheckable(true);

    AutoSaveTimer.setSingleShot(false);
    // The timer repeats, and UpdateFromConfig sets its interval; it runs only while it is started
    // by UpdateFromConfig or SetTimersEnabled.
    connect(&AutoSaveTimer, &QTimer::timeout, this, [this] { host_.SaveCurrentProject(); });
    // Exit and the three toggles get their commands here, so they are the only actions enabled
    // right after construction.
    ProvideOwnCommands();
    BuildTrayMenu();
    tray_.SetMenu(&TrayMenu);
    // A queued call is posted to this object's event loop, so TrayIcoClick runs on the next pass
    // of event processing and not inside the tray's handler.
    tray_.SetClickHandler(
        [this] { QMetaObject::invokeMethod(this, &TDataMod::TrayIcoClick, Qt::QueuedConnection); });
}

// Hides the tray icon when the controller is destroyed.
TDataMod::~TDataMod() { tray_.SetVisible(false); }

QAction* TDataMod::MakeAction(const QString& caption, const QString& hint, int image) {
    auto* action = new QAction(caption, this);
    // With no hint, the tooltip falls back to the caption and the status tip stays empty; an image
    // of -1, the default, leaves the action without an icon.
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setStatusTip(hint);
    if (image >= 0) action->setIcon(AppListIcon(image));
    action->setEnabled(false);  // until a command is provided
    return action;
}

// Records the action as provided before enabling it, so that later SetActionEnabled calls are
// allowed to switch it on.
void TDataMod::ProvideCommand(QAction* action, std::function<void()> command) {
    provided_.insert(action);
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    action->setEnabled(true);
}

void TDataMod::SetActionEnabled(QAction* action, bool enabled) {
    // An enabled request for an action without a command is ignored. For example, Report with a
    // project loaded stays disabled until some command is provided for it.
    action->setEnabled(enabled && provided_.contains(action));
}

// Each toggle flips its setting in the shared store and then calls UpdateFromConfig, so
// checkmarks, dependent actions and the host follow the new value.
void TDataMod::ProvideOwnCommands() {
    ProvideCommand(ExitApp, [this] { host_.Exit(); });
    ProvideCommand(TraceApps, [this] {
        conf_.TraceUnknownApps = !conf_.TraceUnknownApps;
        UpdateFromConfig();
    });
    // Unlike the other two toggles, this one also posts WM_CONFIGCHANGED to every form.
    ProvideCommand(VexoMode, [this] {
        conf_.DumbMode = !conf_.DumbMode;
        UpdateFromConfig();
        PostToAllForms(WM_CONFIGCHANGED);
    });
    ProvideCommand(ActionUseTeach, [this] {
        conf_.ShowTeacher = !conf_.ShowTeacher;
        UpdateFromConfig();
    });
}

void TDataMod::BuildTrayMenu() {
    QAction* title = TrayMenu.addAction(QStringLiteral(" - Tempiro Desk Chronicle -"));
    // The title item is the menu's default action, and it brings the indicator forward.
    connect(title, &QAction::triggered, this, [this] { host_.ShowIndicator(); });
    TrayMenu.setDefaultAction(title);
    TrayMenu.addSeparator();
    TrayMenu.addAction(MainWin);
    TrayMenu.addAction(Report);
    TrayMenu.addAction(ActionExportMDB);
    TrayMenu.addSeparator();
    TrayMenu.addAction(Config);
    QMenu* help = TrayMenu.addMenu(QStringLiteral("Help"));
    help->addAction(showTutorial);
    help->addAction(Help);
    help->addSeparator();
    // This item stands in for RestoreIndic, which is not in the menu itself. It copies that
    // action's enabled state on every change and forwards its trigger. It starts disabled because
    // MakeAction creates RestoreIndic disabled.
    QAction* restore = help->addAction(QStringLiteral("Restore Indicator..."));
    restore->setEnabled(false);
    connect(RestoreIndic, &QAction::changed, restore,
            [this, restore] { restore->setEnabled(RestoreIndic->isEnabled()); });
    connect(restore, &QAction::triggered, RestoreIndic, &QAction::trigger);
    help->addSeparator();
    help->addAction(fbHomePage);
    help->addAction(fbNewsPage);
    help->addAction(fbDownloadPage);
    QMenu* feedback = TrayMenu.addMenu(QStringLiteral("Feedback"));
    feedback->setToolTip(QStringLiteral("About the program"));
    feedback->addAction(fbBugReport);
    feedback->addAction(fbInformationRequest);
    feedback->addAction(fbSuggestions);
    TrayMenu.addSeparator();
    TrayMenu.addAction(AboutEx);
    TrayMenu.addAction(ExitApp);
    // Before any window's menus: theirs keep the letters given here.
    AssignMnemonics(TrayMenu.actions());
}

bool TDataMod::EnterConfigMode() {
    // fetch_add returns the previous value, so only the call that moves the counter from 0 to 1
    // pauses anything. A nested call that moves it from 1 to 2 returns false and leaves the timers
    // and tray as they are.
    if (fConfigMode.fetch_add(1) + 1 != 1) return false;
    SetTimersEnabled(false);
    SetTrackingState(tsMenuSelected);
    SetActionEnabled(MainWin, false);
    return true;
}

bool TDataMod::LeaveConfigMode() {
    // fetch_sub also returns the previous value, so now is the counter after this call. Going from
    // 2 to 1 returns false, and only 1 to 0 resumes tracking.
    const int32_t now = fConfigMode.fetch_sub(1) - 1;
    if (now < 0) {
        // An unbalanced call must not leave the counter negative, or the next
        // modal window would run with tracking live.
        fConfigMode.store(0);
        FailAssertion("TDataMod.fConfigMode < 0", __FILE__, __LINE__);
    }
    if (now != 0) return false;
    SetTimersEnabled(true);
    SetTrackingState(tsTracking);
    SetActionEnabled(MainWin, true);
    // The host is told only after the timers, the tray state and MainWin are back to tracking.
    host_.TrackingResumed();
    return true;
}

void TDataMod::SetTimersEnabled(bool enabled) {
    // AutoSave switched off by the user stays off.
    if (enabled && conf_.AutoSave)
        AutoSaveTimer.start();
    else
        AutoSaveTimer.stop();
    // The indicator's timer follows enabled whatever the AutoSave setting is.
    host_.SetIndicatorTimerEnabled(enabled);
}

void TDataMod::SetTrackingState(TTrackingState state) {
    // A request to track becomes tsProblem while the host reports a refused append, so the tray
    // shows the problem icon instead.
    if (state == tsTracking && host_.AppendRefused()) state = tsProblem;
    // The tray repaints only on a change of state. Because trayState_ starts at tsNone, the first
    // state set always paints.
    if (state != trayState_) ShowTrayState(state);
    trayState_ = state;
}

void TDataMod::ShowTrayState(TTrackingState state) {
    switch (state) {
        case tsProblem: tray_.Show(QStringLiteral("ICON_NOCOUNTING"), false, kHintProblem); break;
        case tsMenuSelected: tray_.Show(QStringLiteral("ICON_MENU"), false, kHintMenuSelected); break;
        // The default covers tsTracking and tsNone, and it is the only case whose icon can
        // animate, per AnimatedTryIcon.
        default:
            tray_.Show(QStringLiteral("ICON_COUNTING"), conf_.AnimatedTryIcon, kHintTracking);
            break;
    }
}

void TDataMod::UpdateFromConfig() {
    // For example, AutoSaveTime 5 gives 5 * 60000 = 300000 ms. A value of 0 or below is raised to
    // one minute, 60000 ms.
    AutoSaveTimer.setInterval(std::max(conf_.AutoSaveTime, 1) * kMsPerMinute);
    // While a modal window holds configuration mode, a settings change does not restart the timer;
    // LeaveConfigMode starts it later through SetTimersEnabled.
    if (conf_.AutoSave && ConfigMode() == 0)
        AutoSaveTimer.start();
    else
        AutoSaveTimer.stop();
    // Report, the log view and the export need a loaded project, and they are still switched
    // through SetActionEnabled, so any without a command stay off.
    const bool loaded = host_.IsProjectLoaded();
    SetActionEnabled(Report, loaded);
    SetActionEnabled(ViewLog, loaded);
    SetActionEnabled(ActionExportMDB, loaded);
    TraceApps->setChecked(conf_.TraceUnknownApps);
    host_.SetUnknownAppsTracing(conf_.TraceUnknownApps);
    SetActionEnabled(DescribeApps, conf_.TraceUnknownApps);
    // In DumbMode, VexoMode is unchecked and the teacher toggle is disabled and unchecked even
    // when ShowTeacher is true.
    VexoMode->setChecked(!conf_.DumbMode);
    SetActionEnabled(ActionUseTeach, !conf_.DumbMode);
    ActionUseTeach->setChecked(conf_.ShowTeacher && !conf_.DumbMode);
}

void TDataMod::AttachProjectEvents(TProject* project) {
    // A null project is ignored. Otherwise this sets the project's OnCurrentProjectChange handler,
    // and the changed element it passes is not used.
    if (!project) return;
    project->OnCurrentProjectChange = [this](TPrjElement*) { ActiveProjectChanged(); };
}

void TDataMod::ActiveProjectChanged() {
    // The forms get the message later, when events are processed, while the key count is reset at
    // once.
    PostToAllForms(WM_PROJECTCHANGED);
    host_.SetKeyCount(0);
}

void TDataMod::TrayIcoClick() {
    // A hidden indicator comes first: the click only unhides it. Otherwise the click opens the
    // main window, but only while MainWin is enabled, which it is not in configuration mode or
    // without a command.
    if (host_.IndicatorHidden())
        host_.UnhideIndicator();
    else if (MainWin->isEnabled())
        MainWin->trigger();
}

// The tray icon stays hidden until this is called, and the destructor hides it again.
void TDataMod::EnableTray() { tray_.SetVisible(true); }

}  // namespace kairon

#pragma once
// The application controller: the configuration-mode counter that pauses
// tracking while a modal window of the program is open, the tray icon with
// its tracking states, the AutoSave timer, the shared actions and the tray
// menu, and the broadcast of a change of the current project.
//
// The counter is read by the activity thread; everything else belongs to
// the interface thread.
#include <QAction>
#include <QMenu>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>

#include "ui/controller/TrayView.h"

namespace kairon {

class TConfStore;
class TProject;

enum TTrackingState : uint8_t { tsNone = 0, tsTracking = 1, tsProblem = 2, tsMenuSelected = 3 };

inline const QString kHintTracking = QStringLiteral("Tracking in progress...");
inline const QString kHintProblem = QStringLiteral("Problem with tracking. Tracking disabled");
inline const QString kHintMenuSelected = QStringLiteral("Menu selected. Tracking Disabled.");

// What the controller asks of the rest of the program. Each has a harmless
// default until the program connects it.
struct TDataModHost {
    std::function<bool()> IsProjectLoaded = [] { return false; };
    // The loaded project's log refused its last append.
    std::function<bool()> AppendRefused = [] { return false; };
    std::function<void()> SaveCurrentProject = [] {};
    std::function<void(int)> SetKeyCount = [](int) {};
    std::function<void(bool)> SetUnknownAppsTracing = [](bool) {};
    // The indicator's heartbeat timer.
    std::function<void(bool)> SetIndicatorTimerEnabled = [](bool) {};
    std::function<bool()> IndicatorHidden = [] { return false; };
    std::function<void()> UnhideIndicator = [] {};
    // Shows the indicator and brings it to the front.
    std::function<void()> ShowIndicator = [] {};
    // The user asked to end the program.
    std::function<void()> Exit = [] {};
    // The last modal window closed and tracking goes on: the window in front
    // is to be looked at anew, even when it is the one seen before.
    std::function<void()> TrackingResumed = [] {};
};

class TDataMod final : public QObject {
    Q_OBJECT
public:
    TDataMod(TConfStore& conf, ITrayView& tray, TDataModHost host = {});
    ~TDataMod() override;

    // True when this call opened configuration mode (0 -> 1).
    bool EnterConfigMode();
    // True when this call closed it (1 -> 0). An unbalanced call resets the
    // counter to 0 and raises AssertionFailure "TDataMod.fConfigMode < 0".
    bool LeaveConfigMode();
    int32_t ConfigMode() const { return fConfigMode.load(); }
    const std::atomic<int32_t>& ConfigModeCounter() const { return fConfigMode; }

    // The AutoSave timer (only while AutoSave is on) and the indicator's
    // heartbeat.
    void SetTimersEnabled(bool enabled);
    void SetTrackingState(TTrackingState state);
    TTrackingState TrayState() const { return trayState_; }
    void ShowTrayState(TTrackingState state);
    void UpdateFromConfig();
    // Makes a change of Project's current project reach every form.
    void AttachProjectEvents(TProject* project);
    void ActiveProjectChanged();
    // A click on the tray icon. The tray's own click runs it from the event
    // loop, so that a desktop panel's call returns before a window opens.
    void TrayIcoClick();
    // Enables the tray icon (the indicator does so once it is shown).
    void EnableTray();
    bool HasTray() const { return tray_.IsAvailable(); }

    // Makes Action run Command; actions without a command stay disabled.
    void ProvideCommand(QAction* action, std::function<void()> command);

    QTimer AutoSaveTimer;
    QMenu TrayMenu;
    QAction* MainWin;
    QAction* ExitApp;
    QAction* Help;
    QAction* Config;
    QAction* Report;
    QAction* ViewLog;
    QAction* AboutEx;
    QAction* ShowAllQuest;
    QAction* ActionAddTask;
    QAction* ActionFinishTask;
    QAction* ActionFinishUnsuccTask;
    QAction* ActionDeleteTask;
    QAction* ActionCancelTasl;
    QAction* fbBugReport;
    QAction* fbInformationRequest;
    QAction* fbSuggestions;
    QAction* fbHomePage;
    QAction* fbNewsPage;
    QAction* fbDownloadPage;
    QAction* showTutorial;
    QAction* RestoreIndic;
    QAction* ActionUseTeach;
    QAction* AutoGrpCont;
    QAction* ShowAllHints;
    QAction* VexoMode;
    QAction* ActionExportMDB;
    QAction* TraceApps;
    QAction* DescribeApps;
    // The project files, for the main window's menu; the tray has none.
    QAction* ActionOpenPrjFile;
    QAction* ActionSavePrjFileAs;
    QAction* ActionSavePrjFile;
    QAction* ActionClearPrjFile;
    QAction* ActionNewPrjFile;

private:
    QAction* MakeAction(const QString& caption, const QString& hint = {}, int image = -1);
    void BuildTrayMenu();
    void ProvideOwnCommands();
    void SetActionEnabled(QAction* action, bool enabled);

    TConfStore& conf_;
    ITrayView& tray_;
    TDataModHost host_;
    std::atomic<int32_t> fConfigMode{0};
    TTrackingState trayState_ = tsNone;
    QSet<QAction*> provided_;
};

}  // namespace kairon

#pragma once
// The floating indicator: the small window that stays on screen while the
// program runs. It shows the current project, the application in use with
// its time, a button per project (as many as its screen has room for: the
// current and the recent ones, the rest in a menu; ProjectButtonChoice.h),
// the ten-minute activity graph and the open to-do tasks, and carries the controller's commands.
// Its heartbeat runs the project finder every second. It docks to screen edges and collapses to a
// strip there (IndicatorDocking.h).
//
// The form is built and run here (Indicator.cpp); its jobs live beside it:
// IndicatorInfoPanel.cpp (what is tracked, and the activity graph),
// IndicatorButtons.cpp (project buttons and menus), IndicatorTodoList.cpp
// (the to-do list) and IndicatorPlacement.cpp (its one place, docking and
// collapsing).
//
// It keeps entry IDs and task GUIDs, never pointers to entries or tasks,
// and looks them up when they are used, so an entry or task deleted between
// two events is simply skipped.
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "ui/indicator/IndicatorDocking.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Forms.h"
#include "ui/kit/Refresher.h"

namespace kairon {

class TConfStore;
class TDataMod;
class TIndicatorList;
class TLogGraph;
class TPrjElement;
class TProject;
class TTodoCombo;

// What the indicator reads from the tracking engine and asks of the other
// windows. Each has a harmless default until the program connects it; a
// command left empty keeps its control disabled.
struct TIndicatorHost {
    // The loaded project, nullptr when none is loaded.
    std::function<TProject*()> Project = [] { return nullptr; };
    // The project finder: look at the foreground window now; and whether
    // the current project was confirmed.
    std::function<void()> UpdateFinder = [] {};
    std::function<bool()> FinderConfirmed = [] { return false; };
    // The activity thread is suspended or sees the user active.
    std::function<bool()> ActivityActive = [] { return true; };
    // Takes the seconds the activity thread gathered and leaves 0.
    std::function<int64_t()> TakeTotalSeconds = [] { return int64_t{0}; };
    // The loaded log's seconds in a period (TLog::SecondsInPeriod).
    std::function<int64_t(bool, TDateTime, TDateTime)> SecondsInPeriod =
        [](bool, TDateTime, TDateTime) { return int64_t{0}; };
    std::function<uint32_t()> ForegroundProcessId = [] { return uint32_t{0}; };
    std::function<void()> SignalUserActive = [] {};
    // The session manager asks the program to end.
    std::function<void()> EndSession = [] {};
    // Starts the task (asking before another active one is finished).
    std::function<void(TProject&, const QUuid&)> StartTodoItem;
    // Opens the to-do editor on the task; true when the task was changed.
    std::function<bool(TProject&, const QUuid&)> EditTodoItem;
    // Moves Element into Project and gives the entry that now stands there.
    std::function<TPrjElement*(TPrjElement*, TPrjElement*)> MoveElementToProject;
    // Puts the window into the topmost layer or takes it out, in place.
    std::function<void(bool)> SetTopmost;
    // Opens the main window for a first run (no user project yet).
    std::function<void()> ShowFirstRunWindow = [] {};
};

// Colours of the caption by activity: active, idle, own window in front.
inline const QColor kActivityColors[3] = {QColor(0xAF, 0xFF, 0xB7), QColor(0x00, 0xBB, 0xBB),
                                          QColor(0xF0, 0xF0, 0xF0)};

class TfIndicator final : public KForm {
    Q_OBJECT
public:
    static constexpr int kWidth = 195;

    TfIndicator(TDataMod& dataMod, TConfStore& conf, TIndicatorHost host);
    ~TfIndicator() override;

    // Around every modal window of the program: the outer pair also takes
    // the indicator out of the topmost layer and back.
    void EnterConfigMode();
    void LeaveConfigMode();
    void RebuildProjectButtons();
    void ApplySettings();
    // Any number of requests before the event loop comes round rebuild the
    // to-do list once.
    void RequestTodoRefresh();
    // After every opening of a project.
    void ProjectReloaded();
    // The stored position (unless started with "-nopos"), docked again.
    void RestorePosition();
    // The stored position, docked again, also after "-nopos".
    void PlaceAtStoredPosition();
    // Hides or shows the indicator; without a tray it is never hidden,
    // since nothing could bring it back.
    void SetHidden(bool value);
    // Turned on when tracking resumes after a window of ours: it also beats
    // once as soon as the interface thread is free, so the window in front
    // is seen at once rather than a heartbeat later, when the time since
    // the close would be nobody's.
    void SetHeartbeatEnabled(bool enabled);

    // The heartbeat and the 200 ms waiter (run by their timers; the waiter
    // only while a project click is pending or the docked indicator may
    // collapse).
    void TimerTimer();
    void WaiterTimerTimer();
    void SnapToEdges();
    void CollapseToStrip();
    void ExpandFromStrip();
    bool Collapsed() const { return collapse_.Collapsed; }
    TDockSide StripSide() const { return stripSide_; }

    // Parts of the window, for the program's other windows and for tests.
    // The event filter compares against them while they are being made.
    QWidget* CapP = nullptr;
    TElidedLabel* UnionName = nullptr;
    TElidedLabel* ElementName = nullptr;
    QLabel* lCur = nullptr;
    QLabel* ConfImg = nullptr;
    QWidget* BPan = nullptr;
    QWidget* pToDo = nullptr;
    TIndicatorList* ProjectButtons = nullptr;
    TLogGraph* Graph = nullptr;
    TTodoCombo* cbToDo = nullptr;
    // The projects that got no button as move targets, under the last item
    // of MoveTo (which it outlives).
    QMenu MoveToMore;
    QMenu MoveTo;
    // The projects that got no button, when not all of them fit.
    QMenu MoreProjects;
    QTimer Timer;
    QTimer WaiterTimer;

signals:
    void ProjectButtonsRebuilt();
    void ToDoListRebuilt();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The heights of the window's parts, from which its height is counted.
    static constexpr int kInfoHeight = 13;
    static constexpr int kCaptionHeight = 39;
    static constexpr int kToDoHeight = 64;
    static constexpr int kToolbarHeight = 24;
    static constexpr int kButtonPitch = 24;
    static constexpr int kExtraHeight = 15;
    static constexpr int kStripWidth = 3;
    static constexpr int kGraphPanelWidth = 38;

    static void SetBackground(QWidget* widget, const QColor& color);
    static void SetTextColor(QWidget* widget, const QColor& color);
    void BuildWindow();
    QWidget* BuildInfoPanel();
    QWidget* BuildCaptionPanel();
    // Parts that take the drags, the double click and the controller's menu.
    void MakeCaptionArea(std::initializer_list<QWidget*> parts);
    QWidget* BuildToolbar();
    void BuildMoveToMenus();
    void UpdateCaptions();
    void UpdateActivityColor();
    void UpdateActivityGraph(bool rebuild);
    void RebuildToDoList();
    // The height for the buttons and the to-do list; it keeps the window's
    // place and never docks it.
    void UpdateLayout();
    void ApplyPendingProject();
    void MoveToProject(int32_t projectId);
    void StartChosenTask(int index);
    void cbToDoListRClick(int index);
    void AddProjectButton(const TPrjElement& element, int32_t currentId);
    void ChooseProject(int32_t id);
    // How many project buttons the indicator's screen has room for.
    int ProjectButtonRoom() const;
    void FillWithMoreProjects(QMenu& menu, void (TfIndicator::*choose)(int32_t));
    void DoRebuildProjectButtons(int32_t);
    void DoRebuildToDoList(int32_t);
    void DoShowMainWindow(int32_t);
    void DoShowFirstRunWindow(int32_t);
    void FormShow();
    void ApplyStrip(TDockSide side, bool visible);
    void SetCollapse(TCollapseState state);
    void UpdateWaiter();
    TWaiterInputs WaiterInputs() const;
    void OnDisplayChange();
    // A press and the moves on the caption area: the user's drag.
    void DragByCaption(const QEvent& event);
    void SetTopmost(bool on);
    // Puts the window at Place and keeps it in IndicatorX and IndicatorY, so
    // that any end saves it, also one after the display is gone.
    void KeepPlace(const QPoint& place);
    void PopupControllerMenu(const QWidget& part, const QPoint& at);

    TDataMod& dataMod_;
    TConfStore& conf_;
    TIndicatorHost host_;
    TRefresher refresher_;
    QWidget* graphPanel_ = nullptr;
    struct TMoreProject {
        int32_t Id;
        QString Caption;
    };
    int32_t pendingProjectId_ = 0;
    std::vector<int32_t> recentProjects_;  // the latest current project first
    std::vector<TMoreProject> moreProjects_;
    int todoRefreshRequests_ = 0;
    int lastActivityState_ = 0;
    TDateTime lastGraphSlot_ = 0;
    bool shown_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
    // The window's one place (IndicatorPlacement.cpp); empty until the
    // window is first placed.
    std::optional<QPoint> place_;
    TCollapseState collapse_;
    TDockSide stripSide_ = TDockSide::None;
};

}  // namespace kairon

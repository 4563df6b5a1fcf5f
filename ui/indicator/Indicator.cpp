/*
 * The indicator window: its construction, its heartbeat and its handling of events. The
 * constructor builds the widgets, wires the heartbeat and waiter timers, and connects to
 * application state, session and screen signals. It then applies the project and the layout.
 * Rebuilds that events ask for are posted through refresher_ rather than run inside the event, and
 * private messages arrive through event(). Configuration mode brackets every modal window, and
 * only the outermost bracket moves the window out of the topmost layer and back.
 */
#include "ui/indicator/Indicator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QSessionManager>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "base/Clock.h"
#include "base/RegistryValues.h"
#include "model/Project.h"
#include "tracking/ConfStore.h"
#include "tracking/ProductInfo.h"
#include "tracking/Variables.h"
#include "ui/controller/DataMod.h"
#include "ui/indicator/IndicatorList.h"
#include "ui/indicator/LogGraph.h"
#include "ui/indicator/TodoCombo.h"
#include "ui/kit/Colors.h"
#include "ui/kit/PrivateMessages.h"
#include "ui/kit/WindowPlace.h"
#include "ui/kit/WindowStyles.h"

namespace kairon {

// Auto-fill is needed because a child widget does not paint its palette's Window colour by
// default.
void TfIndicator::SetBackground(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Changes only the text colour; the background stays as it is.
void TfIndicator::SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

TfIndicator::TfIndicator(TDataMod& dataMod, TConfStore& conf, TIndicatorHost host)
    : KForm(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      dataMod_(dataMod),
      conf_(conf),
      host_(std::move(host)) {
    setObjectName(QStringLiteral("fIndicator"));
    setWindowTitle(QString::fromLatin1(kProductName));
    // Shown without taking the focus, but it takes it when clicked.
    setAttribute(Qt::WA_ShowWithoutActivating);
    SetBackground(this, Qt::white);
    // Each time the window manager shows it, it stands where the user or a
    // dock put it, and Qt knows it stands there.
    KeepPlaceAtEachMap(*this, [this] { return place_; });
    BuildWindow();

    connect(&Timer, &QTimer::timeout, this, &TfIndicator::TimerTimer);
    WaiterTimer.setInterval(kWaiterIntervalMs);
    connect(&WaiterTimer, &QTimer::timeout, this, &TfIndicator::WaiterTimerTimer);

    // On every change of application state, unless the program is closing, the project's active
    // elements are checked again, the finder looks at the foreground window, and the heartbeat
    // runs once.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState) {
        if (IsApplicationClosing()) return;
        if (TProject* project = host_.Project()) project->ValidateActiveElements();
        host_.UpdateFinder();
        TimerTimer();
    });
    // The session manager's request to save data is passed on as the program's end of session.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        host_.EndSession();
    });
    connect(qApp, &QGuiApplication::screenAdded, this, &TfIndicator::OnDisplayChange);
    connect(qApp, &QGuiApplication::screenRemoved, this, &TfIndicator::OnDisplayChange);
    // A change in the geometry of any screen present now counts as a display change too.
    for (QScreen* screen : QGuiApplication::screens())
        connect(screen, &QScreen::geometryChanged, this, &TfIndicator::OnDisplayChange);

    // ProjectReloaded applies the settings, which also starts the heartbeat outside configuration
    // mode; UpdateLayout then sizes the window for its buttons and to-do list.
    ProjectReloaded();
    UpdateLayout();
}

TfIndicator::~TfIndicator() = default;

void TfIndicator::BuildWindow() {
    auto* frame = new QFrame(this);  // BKPan
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(3, 3, 3, 3);
    column->setSpacing(0);
    column->addWidget(BuildInfoPanel());
    column->addWidget(BuildCaptionPanel());

    auto* middle = new QWidget(frame);  // PNA with the graph on its right
    SetBackground(middle, Qt::white);
    auto* row = new QHBoxLayout(middle);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    ProjectButtons = new TIndicatorList(middle);
    row->addWidget(ProjectButtons, 1);
    auto* graphFrame = new QFrame(middle);
    graphFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    graphFrame->setLineWidth(1);
    graphFrame->setFixedWidth(kGraphPanelWidth);
    graphPanel_ = graphFrame;
    auto* graphLayout = new QVBoxLayout(graphFrame);
    graphLayout->setContentsMargins(1, 1, 1, 1);
    Graph = new TLogGraph(graphFrame);
    Graph->SetColorBg(QColor(0x00, 0x80, 0x00));
    Graph->SetColorFg(QColor(0x00, 0xFF, 0x00));
    Graph->SetBetweenSpace(2);
    Graph->SetValueMin(0);
    Graph->SetValueMax(104);
    graphLayout->addWidget(Graph);
    // The filter resets and rebuilds the graph whenever it is resized.
    Graph->installEventFilter(this);
    row->addWidget(graphFrame);
    column->addWidget(middle, 1);

    pToDo = new QWidget(frame);
    pToDo->setFixedHeight(kToDoHeight);
    cbToDo = new TTodoCombo(pToDo);
    cbToDo->setGeometry(1, 3, 184, 59);
    connect(cbToDo, &QComboBox::activated, this, &TfIndicator::StartChosenTask);
    connect(cbToDo, &TMyCombo::OnListRClick, this,
            [this](TMyCombo*, int index) { cbToDoListRClick(index); });
    column->addWidget(pToDo);
    column->addWidget(BuildToolbar());

    // The docked strip, hidden until the window collapses; mouse tracking lets a plain move over
    // it reach the event filter, which expands the window.
    BPan = new QWidget(this);
    BPan->setMouseTracking(true);
    BPan->installEventFilter(this);
    BPan->hide();
    BuildMoveToMenus();
}

void TfIndicator::EnterConfigMode() {
    // Any drag in progress ends when a modal window opens.
    dragging_ = false;
    // DataMod returns true only for the outermost entry, and LeaveConfigMode likewise only for the
    // outermost exit, so nested modal windows change the layer once.
    if (dataMod_.EnterConfigMode()) SetTopmost(false);
}

void TfIndicator::LeaveConfigMode() {
    if (dataMod_.LeaveConfigMode()) SetTopmost(true);
}

void TfIndicator::SetTopmost(bool on) {
    // A host-supplied implementation takes precedence over the Qt window flag.
    if (host_.SetTopmost) {
        host_.SetTopmost(on);
        return;
    }
    // On the existing window: changing the widget's flags would make a new
    // window and lose the place, the shape and the opacity.
    if (QWindow* window = windowHandle()) window->setFlag(Qt::WindowStaysOnTopHint, on);
}

void TfIndicator::SetHeartbeatEnabled(bool enabled) {
    if (!enabled) {
        Timer.stop();
        return;
    }
    Timer.start();
    // Queued: the caller may still be closing the window that paused tracking.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked again when the queued call runs: a stop that came in between skips this
            // beat.
            if (Timer.isActive()) TimerTimer();
        },
        Qt::QueuedConnection);
}

void TfIndicator::TimerTimer() {
    if (IsApplicationClosing()) return;
    UpdateActivityGraph(false);
    // The tracking state is set only outside configuration mode.
    if (dataMod_.ConfigMode() == 0) dataMod_.SetTrackingState(tsTracking);
    const uint32_t foreground = host_.ForegroundProcessId();
    // The program counts as in front when more than one of its forms is live, or when the
    // foreground process is this one; a foreground id of 0 never matches.
    OwnWindowActive.store(LiveForms().size() > 1 ||
                          (foreground != 0 && foreground == OwnProcessId));
    host_.UpdateFinder();
    // The labels and the caption's colour repaint themselves when they change.
    UpdateCaptions();
}

void TfIndicator::ApplySettings() {
    QPalette palette = BPan->palette();
    palette.setColor(QPalette::Window, ColorOfTColor(conf_.DockLineColor));
    BPan->setPalette(palette);
    BPan->setAutoFillBackground(true);
    // A heartbeat every 2 s on a slow computer, otherwise every 1 s.
    Timer.setInterval(conf_.SlowComputer ? 2000 : 1000);
    // Inside configuration mode the timer is left as it is; SetHeartbeatEnabled starts it again
    // later.
    if (dataMod_.ConfigMode() == 0) Timer.start();
    // Clearing the option makes the window opaque at once.
    SetWindowTransparency(this, conf_.ckTransp ? std::clamp(conf_.Transp, 0, 100) : 100);
}

void TfIndicator::ProjectReloaded() {
    // A project click pending from before the reload is dropped.
    pendingProjectId_ = 0;
    ApplySettings();
    dataMod_.AttachProjectEvents(host_.Project());
    // The collapse countdown starts over, and UpdateWaiter then decides whether the waiter must
    // run.
    collapse_.Countdown = 0;
    UpdateWaiter();
}

void TfIndicator::DoRebuildProjectButtons(int32_t) { RebuildProjectButtons(); }
void TfIndicator::DoRebuildToDoList(int32_t) { RebuildToDoList(); }
void TfIndicator::DoShowMainWindow(int32_t) {
    // The main window opens only through its action, and only while that action is enabled.
    if (dataMod_.MainWin->isEnabled()) dataMod_.MainWin->trigger();
}

void TfIndicator::DoShowFirstRunWindow(int32_t) { host_.ShowFirstRunWindow(); }

bool TfIndicator::event(QEvent* event) {
    switch (PrivateMessageOf(event)) {
        // However many requests came in, the first message rebuilds and clears the counter, so the
        // messages that follow find 0 and do nothing.
        case WM_REFRESHTODO:
            if (todoRefreshRequests_ != 0) RebuildToDoList();
            todoRefreshRequests_ = 0;
            return true;
        case WM_APPLYHIDE: SetHidden(conf_.HideIndicator); return true;
        case WM_PROJECTCHANGED:
            conf_.SetLastPrjActivTime(Now());
            // The popup closes before its list is rebuilt under it.
            cbToDo->hidePopup();
            refresher_.Post<&TfIndicator::DoRebuildProjectButtons>(this);
            refresher_.Post<&TfIndicator::DoRebuildToDoList>(this);
            return true;
        default: return KForm::event(event);
    }
}

void TfIndicator::showEvent(QShowEvent* event) {
    KForm::showEvent(event);
    // FormShow runs on the first show only; later shows only pass through the base class.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TfIndicator::FormShow() {
    RestorePosition();
    OwnWindowActive.store(false);
    RebuildProjectButtons();
    RequestTodoRefresh();
    ApplySettings();
    dataMod_.EnableTray();
    // Posted, so hiding is applied after this show has completed rather than inside it.
    PostPrivateMessage(this, WM_APPLYHIDE);
    TProject* project = host_.Project();
    // The first-run window opens only when the loaded project has no user projects and the
    // wizard's stored flag is not set; it is posted so that it opens after the indicator is shown.
    if (project && !project->HasUserProjects() &&
        !ReadRegistryValue(kProgramKeyPath, QStringLiteral("Parameters\\ConfWizard"), false,
                           QStringLiteral("CloseWin")))
        refresher_.Post<&TfIndicator::DoShowFirstRunWindow>(this);
}

void TfIndicator::closeEvent(QCloseEvent* event) {
    // The user cannot close the indicator; only the closing application can.
    if (IsApplicationClosing())
        event->accept();
    else
        event->ignore();
}

bool TfIndicator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == BPan) {
        // Each move over the strip, or entry into it, expands the window again.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) ExpandFromStrip();
        return false;
    }
    if (watched == Graph) {
        if (event->type() == QEvent::Resize) {
            // A resize clears every slot and then rebuilds the graph from scratch.
            for (int i = 0; i < TLogGraph::kMaxValues; ++i) Graph->SetValue(i, 0);
            UpdateActivityGraph(true);
        }
        return false;
    }
    // The caption area: drags, and a double click for the main window.
    if (event->type() == QEvent::MouseButtonDblClick)
        refresher_.Post<&TfIndicator::DoShowMainWindow>(this);
    else DragByCaption(*event);
    return false;
}

}  // namespace kairon

#include "ui/indicator/Indicator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QSessionManager>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Assert.h"
#include "base/Clock.h"
#include "base/RegistryValues.h"
#include "model/Project.h"
#include "tracking/ConfStore.h"
#include "tracking/ProductInfo.h"
#include "tracking/Variables.h"
#include "ui/controller/DataMod.h"
#include "ui/indicator/IndicatorList.h"
#include "ui/indicator/LogGraph.h"
#include "ui/indicator/ProjectButtonChoice.h"
#include "ui/indicator/TodoCombo.h"
#include "ui/indicator/TodoItemDelegate.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Mnemonics.h"
#include "ui/kit/PrivateMessages.h"
#include "ui/kit/ScreenEdges.h"
#include "ui/kit/WindowStyles.h"

namespace kairon {

namespace {

constexpr int kInfoHeight = 13;
constexpr int kCaptionHeight = 39;
constexpr int kToDoHeight = 64;
constexpr int kToolbarHeight = 24;
constexpr int kButtonPitch = 24;
constexpr int kExtraHeight = 15;
constexpr int kStripWidth = 3;
constexpr int kGraphPanelWidth = 38;
constexpr double kSlotsPerDay = 144;  // ten-minute slots
constexpr int kSlotSeconds = 600;
const char* const kElementIdProperty = "elementId";

void SetBackground(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

}  // namespace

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
    BuildWindow();

    connect(&Timer, &QTimer::timeout, this, &TfIndicator::TimerTimer);
    WaiterTimer.setInterval(kWaiterIntervalMs);
    connect(&WaiterTimer, &QTimer::timeout, this, &TfIndicator::WaiterTimerTimer);

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState) {
        if (IsApplicationClosing()) return;
        if (TProject* project = host_.Project()) project->ValidateActiveElements();
        host_.UpdateFinder();
        TimerTimer();
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        host_.EndSession();
    });
    connect(qApp, &QGuiApplication::screenAdded, this, &TfIndicator::OnDisplayChange);
    connect(qApp, &QGuiApplication::screenRemoved, this, &TfIndicator::OnDisplayChange);
    for (QScreen* screen : QGuiApplication::screens())
        connect(screen, &QScreen::geometryChanged, this, &TfIndicator::OnDisplayChange);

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

    BPan = new QWidget(this);
    BPan->setMouseTracking(true);
    BPan->installEventFilter(this);
    BPan->hide();

    QAction* title = MoveTo.addAction(QStringLiteral("Move to..."));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    MoveTo.addSeparator();
    // A menu of thousands of projects scrolls within the screen.
    MoreProjects.setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    connect(&MoreProjects, &QMenu::aboutToShow, this,
            [this] { FillWithMoreProjects(MoreProjects, &TfIndicator::ChooseProject); });
    MoveToMore.setStyleSheet(MoreProjects.styleSheet());
    connect(&MoveToMore, &QMenu::aboutToShow, this,
            [this] { FillWithMoreProjects(MoveToMore, &TfIndicator::MoveToProject); });
}

QWidget* TfIndicator::BuildInfoPanel() {
    auto* pInfo = new QWidget;
    pInfo->setFixedHeight(kInfoHeight);
    SetBackground(pInfo, QColor(0x00, 0x00, 0x80));
    auto* row = new QHBoxLayout(pInfo);
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(2);
    QFont small = font();
    small.setPixelSize(10);
    auto* label2 = new QLabel(QStringLiteral("Current : "), pInfo);
    label2->setFont(small);
    SetTextColor(label2, Qt::white);
    lCur = new QLabel(pInfo);
    QFont boldSmall = small;
    boldSmall.setBold(true);
    lCur->setFont(boldSmall);
    lCur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lCur->setToolTip(QStringLiteral("Working in current union"));
    SetTextColor(lCur, QColor(0x00, 0xFF, 0xFF));
    auto* bMin = new QToolButton(pInfo);
    bMin->setAutoRaise(true);
    bMin->setFixedSize(kInfoHeight, kInfoHeight);
    bMin->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));
    bMin->setToolTip(QStringLiteral("Minimize"));
    connect(bMin, &QToolButton::clicked, this, [this] { SetHidden(true); });
    row->addWidget(label2);
    row->addWidget(lCur, 1);
    row->addWidget(bMin);
    for (QWidget* w : {pInfo, static_cast<QWidget*>(label2), static_cast<QWidget*>(lCur)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this](const QPoint&) { PopupControllerMenu(); });
    }
    return pInfo;
}

QWidget* TfIndicator::BuildCaptionPanel() {
    CapP = new QWidget;
    CapP->setFixedHeight(kCaptionHeight);
    SetBackground(CapP, Qt::white);
    auto* row = new QHBoxLayout(CapP);
    row->setContentsMargins(2, 1, 1, 1);
    row->setSpacing(1);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    UnionName = new TElidedLabel(CapP);
    QFont bold = font();
    bold.setBold(true);
    UnionName->setFont(bold);
    UnionName->setAlignment(Qt::AlignCenter);
    ElementName = new TElidedLabel(CapP);
    QFont small = font();
    small.setPixelSize(10);
    ElementName->setFont(small);
    ElementName->setAlignment(Qt::AlignCenter);
    texts->addWidget(UnionName);
    texts->addWidget(ElementName);
    row->addLayout(texts, 1);

    auto* panel2 = new QFrame(CapP);
    panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel2->setFixedWidth(20);
    auto* side = new QVBoxLayout(panel2);
    side->setContentsMargins(1, 1, 1, 1);
    side->setSpacing(0);
    ConfImg = new QLabel(panel2);
    ConfImg->setPixmap(ConfirmedIcon().pixmap(18, 18));
    ConfImg->setFixedSize(18, 18);
    // Its place is kept while it is hidden, so the arrow below it never moves.
    QSizePolicy keepPlace = ConfImg->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ConfImg->setSizePolicy(keepPlace);
    ConfImg->setToolTip(QStringLiteral("Current project confirmed"));
    auto* sb = new QToolButton(panel2);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setAutoRaise(true);
    sb->setArrowType(Qt::DownArrow);
    sb->setFixedSize(18, 14);
    sb->setToolTip(QStringLiteral("Move current association to another project..."));
    sb->setEnabled(static_cast<bool>(host_.MoveElementToProject));
    connect(sb, &QToolButton::clicked, this,
            [this, sb] { MoveTo.popup(sb->mapToGlobal(QPoint(0, sb->height()))); });
    side->addWidget(ConfImg);
    side->addWidget(sb);
    row->addWidget(panel2);

    for (QWidget* w : {CapP, static_cast<QWidget*>(UnionName), static_cast<QWidget*>(ElementName),
                       static_cast<QWidget*>(ConfImg)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this](const QPoint&) { PopupControllerMenu(); });
    }
    return CapP;
}

QWidget* TfIndicator::BuildToolbar() {
    auto* bar = new QWidget;
    bar->setFixedHeight(kToolbarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(5, 0, 0, 0);
    row->setSpacing(0);
    auto addButton = [&](QAction* action, std::initializer_list<QAction*> menuActions) {
        auto* button = new QToolButton(bar);
        button->setAutoRaise(true);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        if (menuActions.size() > 0) {
            auto* menu = new QMenu(button);
            for (QAction* a : menuActions) menu->addAction(a);
            AssignMnemonics(menu->actions());
            menu->setDefaultAction(action);
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        row->addWidget(button);
    };
    addButton(dataMod_.ActionAddTask, {dataMod_.ActionDeleteTask, dataMod_.ActionAddTask});
    row->addSpacing(6);
    addButton(dataMod_.ActionFinishTask, {dataMod_.ActionFinishUnsuccTask, dataMod_.ActionCancelTasl,
                                          dataMod_.ActionFinishTask});
    row->addSpacing(12);
    addButton(dataMod_.MainWin, {});
    addButton(dataMod_.Report, {});
    row->addStretch(1);
    return bar;
}

void TfIndicator::EnterConfigMode() {
    dragging_ = false;
    if (dataMod_.EnterConfigMode()) SetTopmost(false);
}

void TfIndicator::LeaveConfigMode() {
    if (dataMod_.LeaveConfigMode()) SetTopmost(true);
}

void TfIndicator::SetTopmost(bool on) {
    if (host_.SetTopmost) {
        host_.SetTopmost(on);
        return;
    }
    // On the existing window: changing the widget's flags would make a new
    // window and lose the place, the shape and the opacity.
    if (QWindow* window = windowHandle()) window->setFlag(Qt::WindowStaysOnTopHint, on);
}

void TfIndicator::SetHeartbeatEnabled(bool enabled) {
    if (enabled)
        Timer.start();
    else
        Timer.stop();
}

void TfIndicator::TimerTimer() {
    if (IsApplicationClosing()) return;
    UpdateActivityGraph(false);
    if (dataMod_.ConfigMode() == 0) dataMod_.SetTrackingState(tsTracking);
    const uint32_t foreground = host_.ForegroundProcessId();
    OwnWindowActive.store(LiveForms().size() > 1 ||
                          (foreground != 0 && foreground == OwnProcessId));
    host_.UpdateFinder();
    // The labels and the caption's colour repaint themselves when they change.
    UpdateCaptions();
}

void TfIndicator::UpdateCaptions() {
    QString time = QStringLiteral(" - ");
    QString projectText;
    QString appText;
    TProject* project = host_.Project();
    if (OwnWindowActive.load()) {
        ConfImg->setVisible(true);
        projectText = QStringLiteral("MENU SELECTED");
        TPrjElement* previous = project ? project->PreviousElement() : nullptr;
        appText = previous ? previous->GetShowAs() : QStringLiteral("test mode");
    } else {
        ConfImg->setVisible(host_.FinderConfirmed());
        projectText = QStringLiteral("Root");
        TPrjElement* active = project ? project->ActiveElement() : nullptr;
        if (!active) {
            host_.UpdateFinder();
            return;
        }
        time = active->Information.GetActiveTimeText();
        appText = active->GetShowAs();
        if (TPrjElement* owner = active->GetProject()) projectText = owner->GetShowAs();
    }
    lCur->setText(time);
    UnionName->setText(projectText);
    ElementName->setText(appText);
    UpdateActivityColor();
}

void TfIndicator::UpdateActivityColor() {
    int state = host_.ActivityActive() ? 1 : 2;
    if (OwnWindowActive.load()) state = 3;
    if (state == lastActivityState_) return;
    SetBackground(CapP, kActivityColors[state - 1]);
    lastActivityState_ = state;
}

void TfIndicator::UpdateActivityGraph(bool rebuild) {
    const TDateTime slotStart = std::trunc(Now() * kSlotsPerDay) / kSlotsPerDay;
    const TDateTime prev = slotStart - 1 / kSlotsPerDay;
    if (rebuild) {
        Graph->Layout();
        const int rows = Graph->ValuesCount();
        for (int i = rows - 1; i >= 0; --i) {
            const TDateTime start = prev - (rows - 1 - i) / kSlotsPerDay;
            const int64_t seconds =
                host_.SecondsInPeriod(i != rows - 1, start, start + 1 / kSlotsPerDay);
            Graph->SetValue(i, seconds * 100 / kSlotSeconds);
        }
        return;
    }
    if (prev == lastGraphSlot_) return;
    Graph->AddValue(host_.TakeTotalSeconds() * 100 / kSlotSeconds);
    lastGraphSlot_ = prev;
}

void TfIndicator::RebuildProjectButtons() {
    ProjectButtons->Clear();
    const QList<QAction*> items = MoveTo.actions();
    for (qsizetype i = 2; i < items.size(); ++i) {
        MoveTo.removeAction(items[i]);
        delete items[i];
    }
    moreProjects_.clear();
    if (TProject* project = host_.Project()) {
        const TPrjElement* current = project->GetCurrentProject();
        const int32_t currentId = current ? current->ID : 0;
        std::vector<int32_t> offered;
        std::unordered_map<int32_t, const TPrjElement*> byId;
        for (int i = 0; i < project->Count(); ++i) {
            const TPrjElement* element = project->Items(i);
            KAIRON_ASSERT(element, "Assertion failure");
            if (!element->IsProject() || !element->Enabled || element->IsAutogroup) continue;
            offered.push_back(element->ID);
            byId[element->ID] = element;
        }
        const int room = ProjectButtonRoom();
        NoteRecentProject(recentProjects_, currentId, room);
        const bool allFit = static_cast<int>(offered.size()) <= room;
        // Without room for all, the last place goes to "More projects".
        const std::vector<int32_t> shown =
            ChooseProjectButtons(offered, currentId, recentProjects_, allFit ? room : room - 1);
        for (int32_t id : shown) AddProjectButton(*byId[id], currentId);
        if (!allFit) {
            const std::unordered_set<int32_t> withButton(shown.begin(), shown.end());
            for (int32_t id : offered)
                if (withButton.count(id) == 0) moreProjects_.push_back({id, byId[id]->GetShowAs()});
            QToolButton* more = ProjectButtons->AddButton(QStringLiteral("More projects..."));
            more->setCheckable(false);
            connect(more, &QToolButton::clicked, this, [this, more] {
                MoreProjects.popup(more->mapToGlobal(QPoint(0, more->height())));
            });
            // The projects without a button stay move targets.
            QAction* moveToMore = MoveTo.addAction(more->text());
            moveToMore->setMenu(&MoveToMore);
            moveToMore->setEnabled(static_cast<bool>(host_.MoveElementToProject));
        }
    }
    UpdateLayout();
    emit ProjectButtonsRebuilt();
}

void TfIndicator::AddProjectButton(const TPrjElement& element, int32_t currentId) {
    const int32_t id = element.ID;
    QToolButton* button = ProjectButtons->AddButton(element.GetShowAs());
    button->setChecked(id == currentId);
    button->setProperty(kElementIdProperty, id);
    connect(button, &QToolButton::clicked, this, [this, id] { ChooseProject(id); });
    QAction* item = MoveTo.addAction(element.GetShowAs());
    item->setData(id);
    item->setEnabled(static_cast<bool>(host_.MoveElementToProject));
    connect(item, &QAction::triggered, this, [this, id] { MoveToProject(id); });
}

void TfIndicator::ChooseProject(int32_t id) {
    pendingProjectId_ = id;
    UpdateWaiter();
}

int TfIndicator::ProjectButtonRoom() const {
    const QScreen* monitor = screen();
    const int screenHeight = monitor ? monitor->availableGeometry().height() : 0;
    // Counted with the to-do list, which may show at any time, and so that
    // the window still fits between the top and bottom edges without docking.
    const int fixed = kCaptionHeight + kInfoHeight + kToDoHeight + kToolbarHeight + kExtraHeight +
                      2 * kDockDistance;
    return std::max((screenHeight - fixed) / kButtonPitch, 1);
}

// Thousands of projects would cost thousands of menu items at every project
// change, so a menu of them is filled only when it opens.
void TfIndicator::FillWithMoreProjects(QMenu& menu, void (TfIndicator::*choose)(int32_t)) {
    menu.clear();
    for (const TMoreProject& project : moreProjects_) {
        const int32_t id = project.Id;
        connect(menu.addAction(project.Caption), &QAction::triggered, this,
                [this, choose, id] { (this->*choose)(id); });
    }
}

void TfIndicator::ApplyPendingProject() {
    const int32_t id = std::exchange(pendingProjectId_, 0);
    TProject* project = host_.Project();
    if (id == 0 || !project) return;
    if (TPrjElement* element = project->FindByID(id)) project->SetCurrentProject(element);
}

void TfIndicator::MoveToProject(int32_t projectId) {
    TProject* project = host_.Project();
    if (!project || !host_.MoveElementToProject) return;
    TPrjElement* target = project->FindByID(projectId);
    TPrjElement* previous = project->PreviousElement();
    if (!target || !previous || previous->GetProject() == target) return;
    TPrjElement* moved = host_.MoveElementToProject(previous, target);
    if (!moved) return;
    if (moved->Parent == target) project->SetCurrentProject(target);
    project->SetActiveElement(moved);
    project->SetActiveElement(nullptr);
}

void TfIndicator::RebuildToDoList() {
    cbToDo->clear();
    struct Item {
        QString text;
        const TCommentElement* task;
    };
    std::vector<Item> items;
    TProject* project = host_.Project();
    if (TPrjElement* current = project ? project->GetCurrentProject() : nullptr) {
        for (int i = 0; i < current->Tasks.Count(); ++i) {
            const TCommentElement* task = current->Tasks.Items(i);
            if (task->IsFinished()) continue;
            const int priority = std::clamp(task->Priority, 0, 4);
            items.push_back({QString::number(5 - priority) + task->ActionItem, task});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return QString::localeAwareCompare(a.text.toLower(), b.text.toLower()) < 0;
    });
    int firstActive = -1;
    for (const Item& item : items) {
        const int row = cbToDo->count();
        cbToDo->addItem(item.text);
        cbToDo->setItemData(row, item.task->GUID, kTodoGuidRole);
        cbToDo->setItemData(row, std::clamp(item.task->Priority, 0, 4), kTodoPriorityRole);
        cbToDo->setItemData(row, item.task->IsActive(), kTodoActiveRole);
        cbToDo->setItemData(row, item.task->TaskType == kTaskTypePublic, kTodoPublicRole);
        if (firstActive < 0 && item.task->IsActive()) firstActive = row;
    }
    cbToDo->setCurrentIndex(firstActive);
    UpdateLayout();
    emit ToDoListRebuilt();
}

void TfIndicator::StartChosenTask(int index) {
    TProject* project = host_.Project();
    if (!project || index < 0 || !host_.StartTodoItem) return;
    host_.StartTodoItem(*project, cbToDo->itemData(index, kTodoGuidRole).toUuid());
    RequestTodoRefresh();
}

void TfIndicator::cbToDoListRClick(int index) {
    cbToDo->hidePopup();
    TProject* project = host_.Project();
    if (!project || index < 0 || !host_.EditTodoItem) return;
    if (host_.EditTodoItem(*project, cbToDo->itemData(index, kTodoGuidRole).toUuid()))
        RequestTodoRefresh();
}

void TfIndicator::RequestTodoRefresh() {
    if (todoRefreshRequests_ == 0) PostPrivateMessage(this, WM_REFRESHTODO);
    ++todoRefreshRequests_;
}

void TfIndicator::UpdateLayout() {
    const bool withToDo = cbToDo->count() > 0;
    pToDo->setVisible(withToDo);
    const int buttons = static_cast<int>(ProjectButtons->Buttons().size());
    const int height = kButtonPitch * buttons + kCaptionHeight + kInfoHeight +
                       (withToDo ? kToDoHeight : 0) + kToolbarHeight + kExtraHeight;
    setFixedSize(kWidth, height);
    ApplyStrip(stripSide_, BPan->isVisibleTo(this));
    SnapToEdges();
}

void TfIndicator::ApplySettings() {
    QPalette palette = BPan->palette();
    palette.setColor(QPalette::Window, ColorOfTColor(conf_.DockLineColor));
    BPan->setPalette(palette);
    BPan->setAutoFillBackground(true);
    Timer.setInterval(conf_.SlowComputer ? 2000 : 1000);
    if (dataMod_.ConfigMode() == 0) Timer.start();
    // Clearing the option makes the window opaque at once.
    SetWindowTransparency(this, conf_.ckTransp ? std::clamp(conf_.Transp, 0, 100) : 100);
}

void TfIndicator::ProjectReloaded() {
    pendingProjectId_ = 0;
    ApplySettings();
    dataMod_.AttachProjectEvents(host_.Project());
    collapse_.Countdown = 0;
    UpdateWaiter();
}

void TfIndicator::DoRebuildProjectButtons(int32_t) { RebuildProjectButtons(); }
void TfIndicator::DoRebuildToDoList(int32_t) { RebuildToDoList(); }
void TfIndicator::DoShowMainWindow(int32_t) {
    if (dataMod_.MainWin->isEnabled()) dataMod_.MainWin->trigger();
}

void TfIndicator::DoShowFirstRunWindow(int32_t) { host_.ShowFirstRunWindow(); }

bool TfIndicator::event(QEvent* event) {
    switch (PrivateMessageOf(event)) {
        case WM_REFRESHTODO:
            if (todoRefreshRequests_ != 0) RebuildToDoList();
            todoRefreshRequests_ = 0;
            return true;
        case WM_APPLYHIDE: SetHidden(conf_.HideIndicator); return true;
        case WM_PROJECTCHANGED:
            conf_.SetLastPrjActivTime(Now());
            cbToDo->hidePopup();
            refresher_.Post<&TfIndicator::DoRebuildProjectButtons>(this);
            refresher_.Post<&TfIndicator::DoRebuildToDoList>(this);
            return true;
        default: return KForm::event(event);
    }
}

void TfIndicator::showEvent(QShowEvent* event) {
    KForm::showEvent(event);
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
    PostPrivateMessage(this, WM_APPLYHIDE);
    TProject* project = host_.Project();
    if (project && !project->HasUserProjects() &&
        !ReadRegistryValue(kProgramKeyPath, QStringLiteral("Parameters\\ConfWizard"), false,
                           QStringLiteral("CloseWin")))
        refresher_.Post<&TfIndicator::DoShowFirstRunWindow>(this);
}

void TfIndicator::closeEvent(QCloseEvent* event) {
    if (IsApplicationClosing())
        event->accept();
    else
        event->ignore();
}

void TfIndicator::KeepPlace(const QPoint& place) {
    place_ = place;
    conf_.IndicatorX = place.x();
    conf_.IndicatorY = place.y();
    move(place);
}

// At the pointer, not mapped from the window's geometry, which may hold a
// place the window manager reported in passing.
void TfIndicator::PopupControllerMenu() { dataMod_.TrayMenu.popup(QCursor::pos()); }

void TfIndicator::RestorePosition() {
    if (RestorePositions) PlaceAtStoredPosition();
    else place_ = pos();
}

void TfIndicator::PlaceAtStoredPosition() {
    place_ = QPoint(conf_.IndicatorX, conf_.IndicatorY);
    ExpandFromStrip();
    SnapToEdges();
}

void TfIndicator::SetHidden(bool value) {
    if (value && !dataMod_.HasTray()) return;
    conf_.HideIndicator = value;
    if (value) {
        hide();
    } else {
        show();
        ExpandFromStrip();
    }
    UpdateWaiter();
}

void TfIndicator::SnapToEdges() {
    const QScreen* monitor = screen();
    if (!monitor || !place_) return;
    const TSnapResult result = SnapToScreenEdge(
        QRect(*place_, size()), monitor->geometry(),
        [monitor](TScreenEdge edge) { return IsScreenEdgeOccupied(*monitor, edge); });
    ApplyStrip(result.Side, result.StripVisible);
    KeepPlace(result.Position);
}

void TfIndicator::ApplyStrip(TDockSide side, bool visible) {
    stripSide_ = side;
    switch (side) {
        case TDockSide::Left: BPan->setGeometry(0, 0, kStripWidth, height()); break;
        case TDockSide::Top: BPan->setGeometry(0, 0, width(), kStripWidth); break;
        case TDockSide::Bottom: BPan->setGeometry(0, height() - kStripWidth, width(), kStripWidth); break;
        default: BPan->setGeometry(width() - kStripWidth, 0, kStripWidth, height()); break;
    }
    BPan->setVisible(visible && side != TDockSide::None);
    BPan->raise();
    UpdateWaiter();
}

TWaiterInputs TfIndicator::WaiterInputs() const {
    TWaiterInputs inputs;
    inputs.HideIndicator = conf_.HideIndicator;
    inputs.PointerOver = isVisible() && frameGeometry().contains(QCursor::pos());
    inputs.ConfigMode = dataMod_.ConfigMode() > 0;
    inputs.StripVisible = BPan->isVisibleTo(this);
    // A drop-down or menu of ours is a window of its own: it counts as the
    // indicator being in front.
    inputs.ForegroundOrPopup = isActiveWindow() || QApplication::activePopupWidget() != nullptr;
    return inputs;
}

void TfIndicator::SetCollapse(TCollapseState state) {
    if (state.Collapsed && !collapse_.Collapsed) setMask(QRegion(BPan->geometry()));
    if (!state.Collapsed && collapse_.Collapsed) clearMask();
    collapse_ = state;
    UpdateWaiter();
}

// The waiter ticks only while a tick can do something: a clicked project
// waits to be applied, or an expanded indicator shows its strip and may
// collapse. Each tick asks the server for the pointer, so a waiter left
// running would cost five round trips a second for nothing.
void TfIndicator::UpdateWaiter() {
    const bool mayCollapse =
        !collapse_.Collapsed && !conf_.HideIndicator && BPan->isVisibleTo(this);
    if (pendingProjectId_ == 0 && !mayCollapse) WaiterTimer.stop();
    else if (!WaiterTimer.isActive()) WaiterTimer.start();
}

void TfIndicator::CollapseToStrip() { SetCollapse(Collapse(collapse_, WaiterInputs())); }

void TfIndicator::ExpandFromStrip() { SetCollapse(Expand(collapse_)); }

void TfIndicator::WaiterTimerTimer() {
    ApplyPendingProject();
    SetCollapse(WaiterTick(collapse_, WaiterInputs()));
}

bool TfIndicator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == BPan) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) ExpandFromStrip();
        return false;
    }
    if (watched == Graph) {
        if (event->type() == QEvent::Resize) {
            for (int i = 0; i < TLogGraph::kMaxValues; ++i) Graph->SetValue(i, 0);
            UpdateActivityGraph(true);
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            dragging_ = true;
            dragOffset_ = mouse->globalPosition().toPoint() - place_.value_or(pos());
            return false;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->buttons() & Qt::LeftButton)) dragging_ = false;
            const QPoint pointer = mouse->globalPosition().toPoint();
            // The monitor under the pointer, so a drag can take the window
            // across to another monitor.
            const QScreen* monitor = QGuiApplication::screenAt(pointer);
            if (!monitor) monitor = screen();
            if (dragging_ && monitor) {
                const TSnapResult result = SnapToScreenEdge(
                    QRect(pointer - dragOffset_, geometry().size()), monitor->geometry(),
                    [monitor](TScreenEdge edge) { return IsScreenEdgeOccupied(*monitor, edge); });
                ApplyStrip(result.Side, result.StripVisible);
                KeepPlace(result.Position);
            }
            collapse_.Countdown = kWaiterIntervalMs;
            host_.SignalUserActive();
            return false;
        }
        case QEvent::MouseButtonDblClick:
            refresher_.Post<&TfIndicator::DoShowMainWindow>(this);
            return false;
        default: return false;
    }
}

void TfIndicator::OnDisplayChange() {
    const QScreen* monitor = screen();
    if (!monitor || !place_) return;
    const TDockSide side = BPan->isVisibleTo(this) ? stripSide_ : TDockSide::None;
    KeepPlace(PlaceAfterDisplayChange(QRect(*place_, size()), monitor->geometry(), side));
}

}  // namespace kairon

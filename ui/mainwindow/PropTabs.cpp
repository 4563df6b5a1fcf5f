/*
 * Builds the tab frame with three sheets: Properties, which hosts a TfrPropPage; Quick info, with
 * time labels, bars and a log list; and To-do, with the shown project's task list and its actions.
 * ShowElement only records a pending GUID and restarts a single-shot timer. When the timer fires,
 * the frame adopts that GUID, posts the page, action and list refreshes through refresher_, and
 * requests quick info from the host or from its own TqInfo worker. Results for any other element
 * are dropped. The active tab and the to-do sort are read once at construction and written back at
 * destruction only if they changed.
 */
#include "ui/mainwindow/PropTabs.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "base/DateTime.h"
#include "base/FixedFormats.h"
#include "base/RegistryValues.h"
#include "base/StringHelpers.h"
#include "base/UserMessages.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "model/Tasks.h"
#include "platform/settings/SettingsPath.h"
#include "platform/settings/SettingsStore.h"
#include "tracking/ConfStore.h"
#include "tracking/ProductInfo.h"
#include "tracking/Variables.h"
#include "ui/kit/FormControls.h"
#include "ui/kit/Icons.h"
#include "ui/kit/InfoPanel.h"
#include "ui/kit/ListViewState.h"
#include "ui/kit/UpdatesSuspended.h"
#include "ui/mainwindow/PropPage.h"
#include "ui/mainwindow/QuickInfo.h"
#include "ui/mainwindow/TodoSort.h"

namespace kairon {

namespace {

// Settings section and value names used for the stored tab and sort code.
const QString kSection = QStringLiteral("Parameters\\MainWindow");
const QString kActivePage = QStringLiteral("ActivePage");
const QString kSortToDoBy = QStringLiteral("SortToDoBy");
const QString kProperties = QStringLiteral("Properties");
// Shown in every quick info label until figures arrive.
const QString kNoValue = QStringLiteral("-");

// Tab indices follow the order of the Build calls in the constructor; changing that order breaks
// these constants and the stored page.
constexpr int kPropertiesPage = 0;
constexpr int kQuickInfoPage = 1;
constexpr int kTodoPage = 2;
// The frame's and the tabs' edges beside the tab texts and their spacing.
constexpr int kTabBarSlack = 12;

// Makes a flat, read-only list where clicking selects a whole row. Widths apply to the leading
// columns in order, and column 1 is handed to KeepColumnFitted.
QTreeWidget* MakeList(const char* name, const QStringList& headers, const QList<int>& widths,
                      QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHeaderLabels(headers);
    list->header()->setStretchLastSection(false);
    for (int i = 0; i < widths.size(); ++i) list->setColumnWidth(i, widths[i]);
    KeepColumnFitted(1, *list);
    return list;
}

QLabel* ValueLabel(int number, QWidget* parent) {
    auto* label = new QLabel(kNoValue, parent);
    // Named q1 to q8 by their index in q_; plain text keeps a figure from being read as markup.
    label->setObjectName(QStringLiteral("q%1").arg(number));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QProgressBar* Bar(const char* name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    // Bars take percentages from 0 to 100 and show no text.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setMaximumHeight(12);
    return bar;
}

QString TaskText(const QString& text, const TCommentElement& task) {
    // Puts the task's action item in place of %1 in a question text.
    return text.arg(task.ActionItem);
}

}  // namespace

QPointer<TfrPropTabs>& ActivePropTabs() {
    // QPointer clears itself when the frame is destroyed. The constructor sets it, the destructor
    // clears it, and FillQuickInfo ignores results whenever another frame is the active one.
    static QPointer<TfrPropTabs> frame;
    return frame;
}

// sortCode_ is initialised from stored_, so stored_ must stay declared before sortCode_ in the
// class.
TfrPropTabs::TfrPropTabs(TConfStore& conf, TPropTabsHost host, QWidget* parent)
    : KFrame(parent),
      conf_(conf),
      host_(std::move(host)),
      stored_(ReadStoredSettings()),
      sortCode_(stored_.SortCode),
      pc_(new QTabWidget(this)),
      tabTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("fTabs"));
    pc_->setObjectName(QStringLiteral("PC"));
    // The first tab carries the element's name, which may be long: it gives
    // way to the other tabs rather than push them out of sight (ShowCaption).
    pc_->setUsesScrollButtons(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_);
    BuildPropertiesSheet();
    BuildQuickInfoSheet();
    BuildTodoSheet();

    tabTimer_->setObjectName(QStringLiteral("TabTimer"));
    tabTimer_->setSingleShot(true);
    tabTimer_->setInterval(kSettleMs);
    connect(tabTimer_, &QTimer::timeout, this, &TfrPropTabs::TabTimerTick);
    // Without a host StartQuickInfo the frame runs its own worker, whose Ready signal feeds
    // FillQuickInfo. RequestQuickInfo relies on exactly one of the two being present.
    if (!host_.StartQuickInfo) {
        worker_ = std::make_unique<TqInfo>(TQuickInfoSource{host_.Project, host_.Log});
        connect(worker_.get(), &TqInfo::Ready, this, &TfrPropTabs::FillQuickInfo);
    }
    // UpdateTaskActions sets the Quick info tab's visibility, which ShowStoredPage checks, so it
    // must run first.
    UpdateTaskActions();
    ShowStoredPage();
    ActivePropTabs() = this;
}

TfrPropTabs::~TfrPropTabs() {
    // Cleared first so that nothing reaching FillQuickInfo during teardown matches this frame.
    ActivePropTabs() = nullptr;
    tabTimer_->stop();
    worker_.reset();
    // Nothing may leave a destructor. A failure is told, but not in a box
    // while the program ends: the end's own save names the same file.
    try {
        WriteChangedSettings();
    } catch (const std::exception& e) {
        if (IsApplicationClosing()) {
            std::fprintf(stderr, "kairon: %s\n", e.what());
        } else {
            UserMessages().Show(MessageKind::Error, QString::fromUtf8(kProductName),
                                QString::fromUtf8(e.what()));
        }
    }
}

TfrPropTabs::TStoredSettings TfrPropTabs::ReadStoredSettings() {
    // A missing key gives nullopt, so RegistryValueAsInt falls back to the Properties page or
    // kDefaultTodoSort.
    const QString pageKey = SettingsKey(kSection, kActivePage);
    const QString sortKey = SettingsKey(kSection, kSortToDoBy);
    const SettingsValues values = SettingsStore().ReadValues({pageKey, sortKey});
    const auto stored = [&values](const QString& key) -> std::optional<QVariant> {
        if (!values.contains(key)) return std::nullopt;
        return values.value(key);
    };
    return {RegistryValueAsInt(stored(pageKey), kPropertiesPage, kActivePage),
            RegistryValueAsInt(stored(sortKey), kDefaultTodoSort, kSortToDoBy)};
}

void TfrPropTabs::WriteChangedSettings() const {
    SettingsValues changed;
    // Writes only values that differ from those read at start; with no change, the store is not
    // touched at all.
    if (pc_->currentIndex() != stored_.Page)
        changed.insert(SettingsKey(kSection, kActivePage), QString::number(pc_->currentIndex()));
    if (sortCode_ != stored_.SortCode)
        changed.insert(SettingsKey(kSection, kSortToDoBy), QString::number(sortCode_));
    if (!changed.isEmpty()) SettingsStore().WriteValues(changed);
}

void TfrPropTabs::ShowStoredPage() {
    int page = stored_.Page;
    // An out-of-range stored page, or the Quick info page while that tab is hidden, falls back to
    // Properties. For example, a stored 1 with ShowQuickInfo off shows page 0.
    if (page < kPropertiesPage || page > kTodoPage || !pc_->isTabVisible(page))
        page = kPropertiesPage;
    pc_->setCurrentIndex(page);
}

void TfrPropTabs::BuildPropertiesSheet() {
    auto* sheet = new QWidget(pc_);
    auto* column = new QVBoxLayout(sheet);
    column->addWidget(MakeHintPanel(sheet, QStringLiteral("PropertiesDesc")));
    // The page gets only the host callbacks it uses, copied from this frame's host.
    TPropPageHost pageHost;
    pageHost.Project = host_.Project;
    pageHost.Questions = host_.Questions;
    pageHost.ManageAutogroups = host_.ManageAutogroups;
    pageHost.AutogroupsManageable = host_.AutogroupsManageable;
    pageHost.SwitchVexoMode = host_.SwitchVexoMode;
    pageHost.AskExpression = host_.AskExpression;
    page_ = new TfrPropPage(conf_, std::move(pageHost), sheet);
    // When the page stores an element, the tab caption is redrawn with its possibly new name.
    connect(page_, &TfrPropPage::ElementWritten, this, &TfrPropTabs::ShowCaption);
    column->addWidget(page_, 1);
    pc_->addTab(sheet, kProperties);
}

void TfrPropTabs::BuildQuickInfoSheet() {
    auto* sheet = new QWidget(pc_);
    auto* column = new QVBoxLayout(sheet);
    auto* qiPan = new QWidget(sheet);
    qiPan->setObjectName(QStringLiteral("QiPan"));
    auto* panColumn = new QVBoxLayout(qiPan);
    panColumn->setContentsMargins(0, 0, 0, 0);

    auto* times = new QGroupBox(QStringLiteral(" Activity time"), qiPan);
    auto* timeGrid = new QGridLayout(times);
    // Rows are Total, Today, Yesterday and Average, with labels q1 to q4. Total has no bar, so p2
    // to p4 sit on rows 1 to 3. q_[0] is never set, and ResetQuickInfo skips null entries.
    const QString timeNames[] = {QStringLiteral("Total"), QStringLiteral("Today"),
                                 QStringLiteral("Yesterday"), QStringLiteral("Average")};
    p2_ = Bar("p2", times);
    p3_ = Bar("p3", times);
    p4_ = Bar("p4", times);
    QProgressBar* bars[] = {nullptr, p2_, p3_, p4_};
    for (int row = 0; row < 4; ++row) {
        q_[row + 1] = ValueLabel(row + 1, times);
        timeGrid->addWidget(new QLabel(timeNames[row] + QLatin1Char(':'), times), row, 0);
        timeGrid->addWidget(q_[row + 1], row, 1);
        if (bars[row]) timeGrid->addWidget(bars[row], row, 2);
    }
    timeGrid->setColumnStretch(2, 1);
    panColumn->addWidget(times);

    auto* uses = new QGroupBox(qiPan);
    auto* useGrid = new QGridLayout(uses);
    // The second group fills q5 to q8 in this order, matching the texts array in FillQuickInfo.
    const QString useNames[] = {QStringLiteral("First use:"), QStringLiteral("Last use:"),
                                QStringLiteral("Records:"), QStringLiteral("Build time:")};
    for (int row = 0; row < 4; ++row) {
        q_[row + 5] = ValueLabel(row + 5, uses);
        useGrid->addWidget(new QLabel(useNames[row], uses), row, 0);
        useGrid->addWidget(q_[row + 5], row, 1);
    }
    useGrid->setColumnStretch(1, 1);
    panColumn->addWidget(uses);
    panColumn->addWidget(new QLabel(QStringLiteral(" Log (last 24h) : "), qiPan));
    column->addWidget(qiPan);

    lvlog_ = MakeList(
        "lvlog",
        {QStringLiteral("Start"), QStringLiteral("Application"), QStringLiteral("Duration")},
        {60, 100, 60}, sheet);
    // The Duration column is right-aligned, like its cells in FillQuickInfo.
    lvlog_->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(lvlog_, 1);
    pc_->addTab(sheet, QStringLiteral("Quick info"));
}

void TfrPropTabs::BuildTodoSheet() {
    todoStack_ = new QStackedWidget(pc_);
    todoStack_->setObjectName(QStringLiteral("TodoSheet"));
    auto* unavailable = new QLabel(
        QStringLiteral("The to-do list is not available for this type of element."), todoStack_);
    unavailable->setAlignment(Qt::AlignCenter);
    unavailable->setWordWrap(true);
    todoStack_->addWidget(unavailable);

    todoPan_ = new QWidget(todoStack_);
    todoPan_->setObjectName(QStringLiteral("TodoPan"));
    auto* column = new QVBoxLayout(todoPan_);
    column->addWidget(MakeHintPanel(todoPan_, QStringLiteral("TodoList1")));
    clv_ = MakeList(
        "CLV",
        {QStringLiteral("-"), QStringLiteral("Action item"), QStringLiteral("Prior"),
         QStringLiteral("Category"), QStringLiteral("Started"), QStringLiteral("Finished")},
        {18, 83, 40, 120, 60, 60}, todoPan_);
    clv_->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    clv_->header()->setSectionsClickable(true);
    clv_->setContextMenuPolicy(Qt::ActionsContextMenu);
    column->addWidget(clv_, 1);

    taskAdd_ = MakeTaskAction("TaskAdd", QStringLiteral("Add"), &TfrPropTabs::TaskAdd);
    taskDelete_ = MakeTaskAction("TaskDelete", QStringLiteral("Delete"), &TfrPropTabs::TaskDelete);
    taskMove_ = MakeTaskAction("TaskMove", QStringLiteral("Move to..."), &TfrPropTabs::TaskMove);
    taskStart_ = MakeTaskAction("TaskStart", QStringLiteral("Start!"), &TfrPropTabs::TaskStart);
    taskFinish_ = MakeTaskAction("TaskFinish", QStringLiteral("Finish!"), &TfrPropTabs::TaskFinish);
    taskCancel_ = MakeTaskAction("TaskCancel", QStringLiteral("Cancel"), &TfrPropTabs::TaskCancel);
    taskProp_ = MakeTaskAction("TaskProp", QStringLiteral("Properties..."), &TfrPropTabs::TaskProp);
    auto* buttons = new QHBoxLayout;
    // Six actions get buttons; Properties is reached only from the context menu or by
    // double-clicking a row.
    for (QAction* action :
         {taskAdd_, taskDelete_, taskMove_, taskStart_, taskFinish_, taskCancel_}) {
        auto* button = new QToolButton(todoPan_);
        button->setObjectName(action->objectName() + QStringLiteral("Button"));
        button->setDefaultAction(action);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    // A widget holds each action once, so every separator must be a new QAction.
    auto separator = [this] {
        auto* line = new QAction(clv_);
        line->setSeparator(true);
        return line;
    };
    clv_->addActions({taskAdd_, taskDelete_, taskMove_, separator(), taskStart_, taskFinish_,
                      taskCancel_, separator(), taskProp_});
    todoStack_->addWidget(todoPan_);
    pc_->addTab(todoStack_, QStringLiteral("To-do list"));

    connect(clv_, &QTreeWidget::itemSelectionChanged, this,
            [this] { refresher_.Post<&TfrPropTabs::UpdateTaskActions>(this); });
    connect(clv_, &QTreeWidget::itemDoubleClicked, this, [this] { taskProp_->trigger(); });
    // Clicking a header changes the sort through SortClicked.
    connect(clv_->header(), &QHeaderView::sectionClicked, this, &TfrPropTabs::SortClicked);
}

QAction* TfrPropTabs::MakeTaskAction(const char* name, const QString& caption,
                                     void (TfrPropTabs::*run)()) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setIconText(caption);  // buttons keep the ellipsis
    // Each action calls its member function through the stored pointer.
    connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
    return action;
}

void TfrPropTabs::ShowElement(const QUuid& element) {
    // A null GUID is ignored. Each call restarts the timer, so of quick successive calls only the
    // last element is shown, kSettleMs after it.
    if (element.isNull()) return;
    pending_ = element;
    tabTimer_->start();
}

void TfrPropTabs::Clear() {
    // Clear gives the page a chance to save; Forget alone drops edits without asking.
    page_->AskSaveChanges();
    Forget();
}

void TfrPropTabs::Forget() {
    // Stops any pending switch. With current_ null, Shown is null, so the caption goes back to
    // "Properties".
    tabTimer_->stop();
    pending_ = QUuid();
    current_ = QUuid();
    ShowCaption();
    ResetQuickInfo();
    clv_->clear();
    page_->Forget();
    refresher_.Post<&TfrPropTabs::UpdateTaskActions>(this);
}

void TfrPropTabs::CommitChanges() {
    // Saves or asks about the page's edits, then drops every queued refresh.
    page_->AskSaveChanges();
    refresher_.Clear();
}

void TfrPropTabs::ElementsChanged() {
    if (current_.isNull()) return;
    // The shown element is gone, for example deleted, so everything about it is dropped.
    if (Shown() == nullptr) {
        Forget();
        return;
    }
    ShowCaption();
    page_->Reload();
    // A moved element belongs to another project, with other tasks.
    refresher_.Post<&TfrPropTabs::FillTodoList>(this, 1);
    // A move changes the figures of the projects on both sides.
    RequestQuickInfo();
}

QUuid TfrPropTabs::PageElement() const { return page_->Element(); }

QUuid TfrPropTabs::SelectedTask() const {
    // Returns the GUID that FillTodoList stored in column 0 of the first selected row, or a null
    // GUID when nothing is selected.
    const QList<QTreeWidgetItem*> selected = clv_->selectedItems();
    return selected.isEmpty() ? QUuid() : selected.first()->data(0, Qt::UserRole).toUuid();
}

void TfrPropTabs::StopQuickInfo() {
    if (worker_) worker_->Stop();
}

void TfrPropTabs::TabTimerTick() {
    tabTimer_->stop();
    // Figures are cleared only when the element really changes, so re-showing the same element
    // keeps them until new ones arrive.
    if (pending_ != current_) ResetQuickInfo();
    current_ = pending_;
    refresher_.Post<&TfrPropTabs::UpdateTaskActions>(this);
    refresher_.Post<&TfrPropTabs::UpdatePropertyPage>(this);
    // The argument 1 keeps the list's selection across the refill.
    refresher_.Post<&TfrPropTabs::FillTodoList>(this, 1);
    RequestQuickInfo();
}

void TfrPropTabs::RequestQuickInfo() {
    // Nothing is requested while quick info is off or nothing is shown.
    if (!conf_.ShowQuickInfo || current_.isNull()) return;
    if (host_.StartQuickInfo) host_.StartQuickInfo(current_);
    else worker_->Request(current_);
}

void TfrPropTabs::ResetQuickInfo() {
    for (QLabel* label : q_)
        if (label) label->setText(kNoValue);
    p2_->setValue(0);
    p3_->setValue(0);
    p4_->setValue(0);
    lvlog_->clear();
}

void TfrPropTabs::FillQuickInfo(const QUuid& element, const TQuickInfo& info) {
    // Results are dropped when another frame is active, when they are for an element other than
    // current_, or when ConfigMode is unset or not above zero.
    const bool configMode = host_.ConfigMode && host_.ConfigMode() > 0;
    if (ActivePropTabs() != this || element != current_ || !configMode) return;
    // Indexed like q_: entry i feeds label qi, and entry 0 is never read.
    const QString* texts[] = {nullptr,         &info.Total,   &info.Today,
                              &info.Yesterday, &info.Average, &info.FirstUse,
                              &info.LastUse,   &info.Records, &info.BuildTime};
    for (int i = 1; i <= 8; ++i) q_[i]->setText(*texts[i]);
    p2_->setValue(info.TodayBar);
    p3_->setValue(info.YesterdayBar);
    p4_->setValue(info.AverageBar);
    // Row updates are suspended while the log list is cleared and refilled.
    const TUpdatesSuspended bracket(*lvlog_);
    lvlog_->clear();
    for (const TQuickInfoRow& row : info.Rows) {
        auto* item = new QTreeWidgetItem(lvlog_, {row.Start, row.Name, row.Duration});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

TPrjElement* TfrPropTabs::Shown() const {
    // Looks current_ up again on each call, so it returns null once the element is deleted, with
    // no project callback, or with nothing current.
    TProject* project = host_.Project ? host_.Project() : nullptr;
    return project && !current_.isNull() ? project->FindByGUID(current_) : nullptr;
}

TPrjElement* TfrPropTabs::ShownProject() const { return TPrjElement::GetProjectOrSelf(Shown()); }

TCommentElement* TfrPropTabs::FindTask(TPrjElement* project, const QUuid& task) const {
    if (project == nullptr || task.isNull()) return nullptr;
    return project->Tasks.FindByGUID(task);
}

void TfrPropTabs::UpdateTaskActions(int) {
    TPrjElement* project = ShownProject();
    // Tasks belong to a project element that is not the root. Add and Properties are always
    // enabled because their handlers check for themselves; the others need a selected task found
    // in that project, plus the matching task state.
    const bool tasks = project != nullptr && !project->IsRoot();
    todoStack_->setCurrentWidget(tasks ? todoPan_ : todoStack_->widget(0));
    todoPan_->setEnabled(tasks);
    const TCommentElement* task = tasks ? FindTask(project, SelectedTask()) : nullptr;
    taskAdd_->setEnabled(true);
    taskProp_->setEnabled(true);
    taskDelete_->setEnabled(task != nullptr);
    taskMove_->setEnabled(task != nullptr);
    taskStart_->setEnabled(task != nullptr && project->Tasks.CanStart(*task));
    taskFinish_->setEnabled(task != nullptr && TCommentList::IsTaskActive(*task));
    taskCancel_->setEnabled(task != nullptr && TCommentList::IsTaskStarted(*task));
    pc_->setTabVisible(kQuickInfoPage, conf_.ShowQuickInfo);
}

void TfrPropTabs::UpdatePropertyPage(int) {
    ShowCaption();
    // Passes a null GUID when the element no longer exists, so the page shows nothing.
    page_->ShowElement(Shown() ? current_ : QUuid());
    refresher_.Post<&TfrPropTabs::UpdateTaskActions>(this);
}

void TfrPropTabs::ShowCaption() {
    const TPrjElement* element = Shown();
    const QString name = element ? element->GetShowAs() : kProperties;
    // The other tabs keep their whole captions; the name is elided to the
    // room they leave, and the tooltip holds it whole.
    const QTabBar& bar = *pc_->tabBar();
    const QFontMetrics metrics = bar.fontMetrics();
    const int tabSpace = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    // The room is the frame width minus one tab's spacing, the slack, and each other tab's text
    // (ampersands removed) plus spacing. For example, a width of 400, spacing of 20 and other
    // texts of 70 and 60 give 400 - 20 - 12 - 90 - 80 = 198 pixels. The name is never cut below
    // four average characters.
    int room = pc_->width() - tabSpace - kTabBarSlack;
    for (int i = 0; i < pc_->count(); ++i)
        if (i != kPropertiesPage)
            room -= metrics.horizontalAdvance(QString(pc_->tabText(i)).remove(u'&')) + tabSpace;
    // Before the frame is shown its width means nothing; it elides on its
    // first resize.
    const QString shown = isVisible()
                              ? metrics.elidedText(name, Qt::ElideRight,
                                                   std::max(room, metrics.averageCharWidth() * 4))
                              : name;
    // A tab text takes "&" for a shortcut mark; the name shows as it is.
    pc_->setTabText(kPropertiesPage, QString(shown).replace(u'&', QStringLiteral("&&")));
    // The tooltip is set only when the name had to be cut.
    pc_->setTabToolTip(kPropertiesPage, shown == name ? QString() : name);
}

void TfrPropTabs::resizeEvent(QResizeEvent* event) {
    KFrame::resizeEvent(event);
    // Each resize changes the room the name has, so the caption is elided again.
    ShowCaption();
}

// The selection is saved before the clear and restored only after updates resume. Tasks are sorted
// by sortCode_, and priorities are shown one-based (stored 0 shows 1). Dates are truncated and
// shown empty when unset, and tasks without Success are drawn dark red.
void TfrPropTabs::FillTodoList(int keepSelection) {
    TListViewState state;
    TPrjElement* project = ShownProject();
    {
        const TUpdatesSuspended bracket(*clv_);
        if (keepSelection) state = SaveListViewState(*clv_);
        clv_->clear();
        std::vector<const TCommentElement*> tasks;
        if (project != nullptr)
            for (int i = 0; i < project->Tasks.Count(); ++i)
                tasks.push_back(project->Tasks.Items(i));
        // An element outside any project gives an empty list.
        SortTasks(tasks, sortCode_);
        for (const TCommentElement* task : tasks) {
            auto* item = new QTreeWidgetItem(clv_);
            if (task->TaskType == kTaskTypePublic) item->setIcon(0, AppListIcon(30));
            item->setData(0, Qt::UserRole, task->GUID);
            item->setText(1, CollapseLineBreaks(task->ActionItem));
            item->setToolTip(1, item->text(1));
            item->setText(2, QString::number(task->Priority + 1));
            item->setTextAlignment(2, Qt::AlignCenter);
            item->setText(3, task->Category);
            item->setText(4, DateTimeToStrDef(QString(), Trunc(task->Started)));
            item->setText(5, DateTimeToStrDef(QString(), Trunc(task->Finished)));
            if (!task->Success)
                for (int column = 0; column < clv_->columnCount(); ++column)
                    item->setForeground(column, QColor(128, 0, 0));
        }
    }
    if (keepSelection) RestoreListViewState(*clv_, state, true);
    if (project != nullptr) refresher_.Post<&TfrPropTabs::UpdateTaskActions>(this);
}

void TfrPropTabs::SortClicked(int column) {
    // ClickedSortCode derives the new code from the old one and the clicked column. It is kept
    // only in memory until the destructor stores it.
    sortCode_ = ClickedSortCode(sortCode_, column);
    FillTodoList(1);
}

// The task's state is checked before the question is asked and checked again after it. The
// question may run a modal loop, during which the shown project or the task may change. Null means
// not allowed, no question callback, a No answer, or the task being gone.
TCommentElement* TfrPropTabs::ConfirmTask(
    const QString& key, const QString& caption, const QString& text,
    const std::function<bool(const TPrjElement&, const TCommentElement&)>& allowed) {
    const QUuid taskGuid = SelectedTask();
    TCommentElement* task = FindTask(ShownProject(), taskGuid);
    // The enabling may be stale: the state may have changed since.
    if (task == nullptr || !allowed(*ShownProject(), *task) || !host_.Questions.Ask) return nullptr;
    // Unlike the page's questions, these default to Yes.
    if (!host_.Questions.Ask(key, caption, TaskText(text, *task), true)) return nullptr;
    TPrjElement* project = ShownProject();
    task = FindTask(project, taskGuid);
    return task != nullptr && allowed(*project, *task) ? task : nullptr;
}

void TfrPropTabs::TaskAdd() {
    TPrjElement* project = ShownProject();
    // The list is refilled only when AddTodoItem reports success.
    if (project != nullptr && host_.EditTask && AddTodoItem(project, host_.EditTask))
        refresher_.Post<&TfrPropTabs::FillTodoList>(this, 1);
}

void TfrPropTabs::TaskDelete() {
    TPrjElement* project = ShownProject();
    TCommentElement* task = FindTask(project, SelectedTask());
    // Deletion goes through DeleteTodoItem with the host's questions, and the list is refilled
    // only on success.
    if (task != nullptr && DeleteTodoItem(project, task, host_.Questions))
        refresher_.Post<&TfrPropTabs::FillTodoList>(this, 1);
}

void TfrPropTabs::TaskMove() {
    const QUuid taskGuid = SelectedTask();
    TPrjElement* source = ShownProject();
    if (FindTask(source, taskGuid) == nullptr || !host_.ChooseTaskTarget) return;
    const QUuid sourceGuid = source->GUID;
    TPrjElement* target = host_.ChooseTaskTarget(*source);
    // The choice ran a modal loop: find everything again.
    source = ShownProject();
    TCommentElement* task = FindTask(source, taskGuid);
    // Gives up if the shown project changed while the target was being chosen; the task is looked
    // up again first.
    if (source == nullptr || source->GUID != sourceGuid) return;
    if (MoveTodoItem(source, task, target, host_.Questions))
        refresher_.Post<&TfrPropTabs::FillTodoList>(this, 1);
}

void TfrPropTabs::TaskStart() {
    TCommentElement* task =
        ConfirmTask(QStringLiteral("StartTask"), QStringLiteral("Start the task now"),
                    QStringLiteral("Do you really want to start the task \"%1\" now?"),
                    [](const TPrjElement& project, const TCommentElement& t) {
                        return project.Tasks.CanStart(t);
                    });
    if (task == nullptr) return;
    // Runs only after ConfirmTask has checked CanStart twice, once before the question and once
    // after.
    task->Start();
    refresher_.Post<&TfrPropTabs::FillTodoList>(this, 1);
}

void TfrPropTabs::TaskFinish() {
    TCommentElement* task = ConfirmTask(
        QStringLiteral("FinishTask"), QStringLiteral("Finish the task now"),
        QStringLiteral("Do you really want to finish the task \"%1\" now?"),
        [](const TPrjElement&, const TCommentElement& t) { return TCommentList::IsTaskActive(t); });
    if (task == nullptr) return;
    // Finishing needs the task to be active, checked before and after the question.
    task->Finish();
    refresher_.Post<&TfrPropTabs::FillTodoList>(this, 1);
}

void TfrPropTabs::TaskCancel() {
    TCommentElement* task = ConfirmTask(
        QStringLiteral("CancelTask"), QStringLiteral("Cancel the task now"),
        QStringLiteral("Do you really want to clear the information about the task \"%1\" now?"),
        [](const TPrjElement&, const TCommentElement& t) {
            return TCommentList::IsTaskStarted(t);
        });
    if (task == nullptr) return;
    // Cancel clears a started task's information, as the question says; it needs the task to be
    // started.
    task->Cancel();
    refresher_.Post<&TfrPropTabs::FillTodoList>(this, 1);
}

void TfrPropTabs::TaskProp() {
    TPrjElement* project = ShownProject();
    TCommentElement* task = FindTask(project, SelectedTask());
    // The list is refilled only when the host's editor reports a change.
    if (task != nullptr && host_.EditTask && host_.EditTask(*project, *task))
        refresher_.Post<&TfrPropTabs::FillTodoList>(this, 1);
}

}  // namespace kairon

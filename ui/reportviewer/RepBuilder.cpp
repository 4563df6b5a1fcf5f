/*
 * Implements the report viewer dialog. The constructor builds a top bar, a browser view and a side
 * panel of option panels, enters configuration mode and loads the report catalogue; the destructor
 * undoes these in reverse order. Execute fills the report and project lists, and showEvent then
 * restores saved settings and shows the current entry. Every switch of entry first writes the
 * panel back into the shown TReportItem through ApplySettings before ShowReport loads the next
 * one. Make runs the report with the kControlsTag widgets disabled and making_ set, which also
 * blocks done(), while ReportProgress drives the progress window.
 */
#include "ui/reportviewer/RepBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/OpenTarget.h"
#include "base/RegistryValues.h"
#include "base/UserMessages.h"
#include "base/WeekStart.h"
#include "model/Log.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "reports/ReportList.h"
#include "tracking/AppErrorHandler.h"
#include "tracking/ProductInfo.h"
#include "tracking/Variables.h"
#include "ui/kit/DropDownButton.h"
#include "ui/kit/ElidedItemDelegate.h"
#include "ui/kit/FormControls.h"
#include "ui/kit/FormPlacement.h"
#include "ui/kit/SizeGripRoom.h"
#include "ui/kit/WindowStateStore.h"
#include "ui/reportviewer/ReportPeriods.h"
#include "ui/reportviewer/ReportProcess.h"
#include "ui/reportviewer/ReportSettings.h"
#include "ui/reportviewer/ReportView.h"

namespace kairon {

namespace {

// Registry section shared by LoadSettings and SaveSettings for the autohide check and the selected
// combo position.
const QString kSettingsSection = QStringLiteral("Parameters\\RepBuilder\\");
const QString kAutoHidePan = QStringLiteral("AutoHidePan");
const QString kSelectedProject = QStringLiteral("SelectedProject");
// Appended to the list text of a completed project in the union list.
const QString kComplete = QStringLiteral(" [Complete]");
// Tags group widgets so EnableControlsByTag can switch a whole group at once: kControlsTag widgets
// go off during Make, kPeriodTag widgets follow cbUsePeriod_, and kUnionsTag widgets follow
// ckSelUnions_.
constexpr int kControlsTag = 1;
constexpr int kPeriodTag = 101;
constexpr int kUnionsTag = 102;
constexpr int kSidePanelWidth = 230;

// Stores the tag in the widget's kTagProperty and returns the same pointer, so a new expression
// can be wrapped inline.
template <typename T>
T* Tagged(T* widget, int tag) {
    widget->setProperty(kTagProperty, tag);
    return widget;
}

QString Caption() { return QString::fromLatin1(kProductName); }

// Default for host_.ChoosePrinter: true only when the user accepts the print dialog.
bool AskForPrinter(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

TfRepBuilder::TfRepBuilder(TProject& project, TLog& log, const QString& templatesFolder, TRepBuilderHost host,
                           QWidget* parent)
    : QDialog(parent), project_(project), log_(log), host_(std::move(host)) {
    // The desktop's launcher tells a browser that failed, which Qt's opener
    // takes as started.
    if (!host_.OpenUrl) host_.OpenUrl = OpenWithDesktop;
    // Both hooks are filled in here, so OpenInBrowser and Print call them with no null test.
    if (!host_.ChoosePrinter) host_.ChoosePrinter = AskForPrinter;
    setObjectName(QStringLiteral("fRepBuilder"));
    setWindowTitle(QStringLiteral("Report viewer"));
    setMinimumSize(640, 480);
    resize(800, 560);
    KeepFrameOnScreen(*this);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    // Must run before the top bar is laid out, as it creates the widgets the loop below adds.
    BuildTopBar();
    auto* topBar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lrep_, prevReport_, nextReport_, make_, action_})
        topBar->addWidget(w);
    topBar->addStretch(1);
    topBar->addWidget(autohide_);
    topBar->addWidget(sideButton_);
    layout->addLayout(topBar);

    auto* middle = new QHBoxLayout;
    view_ = new TReportBrowser(this);
    middle->addWidget(view_, 1);
    // Also creates every option panel and control that ShowReport, ApplySettings and UpdateEnabled
    // read.
    middle->addWidget(BuildSidePanel());
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    close_ = Tagged(Named(new QPushButton(QStringLiteral("Close"), this), "Button2"), kControlsTag);
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addStretch(1);
    bottom->addWidget(close_);
    KeepClearOfSizeGrip(*bottom, *this);
    layout->addLayout(bottom);

    CenterOnPrimaryScreen(*this);

    // Configuration mode is entered before the report list exists and left in the destructor after
    // the list is destroyed, so the list lives wholly inside it.
    if (host_.ConfigMode.Enter) host_.ConfigMode.Enter();
    reportList_ = std::make_unique<TReportList>(project_, log_, templatesFolder);
}

TfRepBuilder::~TfRepBuilder() {
    // The progress window was built over reportList_, so it goes first, then the list, and
    // configuration mode is left last, mirroring the constructor.
    progressWindow_.reset();
    reportList_.reset();
    if (host_.ConfigMode.Leave) host_.ConfigMode.Leave();
}

void TfRepBuilder::BuildTopBar() {
    lrep_ = Tagged(Named(new QComboBox(this), "lrep"), kControlsTag);
    lrep_->setMinimumWidth(220);
    // activated comes from user choices only; the panel is stored into the entry still on show
    // before the chosen one is loaded.
    connect(lrep_, &QComboBox::activated, this, [this](int index) {
        Guarded([this, index] {
            ApplySettings();
            ShowReport(index);
        });
    });
    prevReport_ = Tagged(Named(new QToolButton(this), "SpeedButton1"), kControlsTag);
    prevReport_->setText(QStringLiteral("<"));
    prevReport_->setToolTip(QStringLiteral("Prev report"));
    // ChooseEntry ignores an index outside the list, so "<" on the first entry just stores and
    // reshows it.
    connect(prevReport_, &QToolButton::clicked, this, [this] { ChooseEntry(lrep_->currentIndex() - 1); });
    nextReport_ = Tagged(Named(new QToolButton(this), "SpeedButton2"), kControlsTag);
    nextReport_->setText(QStringLiteral(">"));
    nextReport_->setToolTip(QStringLiteral("Next report"));
    connect(nextReport_, &QToolButton::clicked, this, [this] { ChooseEntry(lrep_->currentIndex() + 1); });
    make_ = Tagged(Named(new QPushButton(QStringLiteral("Make"), this), "Button1"), kControlsTag);
    make_->setToolTip(QStringLiteral("Make selected report"));
    make_->setAutoDefault(false);
    connect(make_, &QPushButton::clicked, this, &TfRepBuilder::Make);

    action_ = Tagged(Named(new TDropDownButton(QStringLiteral("Action"), this), "acButton"),
                     kControlsTag);
    auto* actMen = Named(new QMenu(action_), "ActMen");
    connect(Named(actMen->addAction(QStringLiteral("Open in browser...")), "Savetofile1"), &QAction::triggered,
            this, &TfRepBuilder::OpenInBrowser);
    connect(Named(actMen->addAction(QStringLiteral("Print...")), "Print1"), &QAction::triggered, this,
            &TfRepBuilder::Print);
    actMen->addSeparator();
    // Has no slot: choosing it only closes the menu.
    actMen->addAction(QStringLiteral("Cancel"));
    action_->SetDropDownMenu(actMen);

    sideButton_ = Tagged(Named(new QToolButton(this), "SideButton"), kControlsTag);
    sideButton_->setToolTip(QStringLiteral("Hide/show properties panel"));
    connect(sideButton_, &QToolButton::clicked, this, [this] {
        if (sidePanel_->isVisible())
            HideSidePanel();
        else
            ShowSidePanel();
    });
    // When checked, a successful Make hides the side panel to give the result more room.
    autohide_ = Tagged(Named(new QCheckBox(QStringLiteral("Autohide"), this), "cbAutohide"), kControlsTag);
}

QWidget* TfRepBuilder::BuildSidePanel() {
    sidePanel_ = Tagged(Named(new QWidget(this), "SidePanel"), kControlsTag);
    sidePanel_->setFixedWidth(kSidePanelWidth);
    auto* column = new QVBoxLayout(sidePanel_);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget* panel : {BuildPeriodPanel(), BuildResultPanel(), BuildIntervalPanel(), BuildUnionsPanel(),
                           BuildStylePanel()})
        column->addWidget(panel);
    column->addStretch(1);
    return sidePanel_;
}

QWidget* TfRepBuilder::BuildPeriodPanel() {
    pPeriod_ = Named(new QWidget(sidePanel_), "pPeriod");
    auto* grid = new QGridLayout(pPeriod_);
    cbUsePeriod_ = Named(new QCheckBox(QStringLiteral("For period :"), pPeriod_), "cbUsePeriod");
    connect(cbUsePeriod_, &QCheckBox::toggled, this, &TfRepBuilder::UpdateEnabled);
    grid->addWidget(cbUsePeriod_, 0, 0, 1, 3);
    // Each date edit is tagged kPeriodTag so it follows cbUsePeriod_.
    auto dateEdit = [this](const char* name) {
        auto* edit = Tagged(Named(new QDateEdit(pPeriod_), name), kPeriodTag);
        edit->setCalendarPopup(true);
        // Dates set by the program come with signals blocked: this is the user.
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            // A hand edit clears the entry's preset id, so ShowPresetChecks then shows no preset
            // as checked.
            if (shownItem_) shownItem_->SetPreSetID(0);
        });
        return edit;
    };
    dtStart_ = dateEdit("dtStart");
    dtEnd_ = dateEdit("dtEnd");
    grid->addWidget(Tagged(new QLabel(QStringLiteral("Start : "), pPeriod_), kPeriodTag), 1, 0);
    grid->addWidget(dtStart_, 1, 1, 1, 2);
    grid->addWidget(Tagged(new QLabel(QStringLiteral("End : "), pPeriod_), kPeriodTag), 2, 0);
    grid->addWidget(dtEnd_, 2, 1, 1, 2);

    auto* ddb =
        Tagged(Named(new TDropDownButton(QStringLiteral("Preset"), pPeriod_), "DDB"), kPeriodTag);
    datePopup_ = Named(new QMenu(ddb), "DatePopup");
    // A null caption stands for a separator within its submenu; each int is the preset tag kept in
    // the action's data and passed to ApplyPreset.
    const struct {
        const char* title;
        std::initializer_list<std::pair<const char*, int>> items;
    } groups[] = {
        {"One day", {{"Today", ppToday}, {"Yesterday", ppYesterday}, {nullptr, 0}, {"7 days ago", ppSevenDaysAgo}}},
        {"One week",
         {{"This week", ppThisWeek}, {"Prev week", ppPrevWeek}, {nullptr, 0}, {"7 last days", ppSevenLastDays}}},
        {"One month",
         {{"This month", ppThisMonth}, {"Prev month", ppPrevMonth}, {nullptr, 0}, {"30 last days", ppThirtyLastDays}}},
    };
    for (const auto& group : groups) {
        QMenu* sub = datePopup_->addMenu(QString::fromLatin1(group.title));
        for (const auto& presetItem : group.items) {
            const char* caption = presetItem.first;
            const int tag = presetItem.second;
            if (!caption) {
                sub->addSeparator();
                continue;
            }
            QAction* item = sub->addAction(QString::fromLatin1(caption));
            item->setCheckable(true);
            item->setData(tag);
            // Menu triggers run through Guarded, so a failing preset is reported instead of
            // escaping into the event loop.
            connect(item, &QAction::triggered, this, [this, tag] { Guarded([this, tag] { ApplyPreset(tag); }); });
        }
    }
    datePopup_->addSeparator();
    datePopup_->addAction(QStringLiteral("Cancel"));
    // The check marks are set afresh from the shown entry's PreSetID each time the menu opens
    // rather than kept in step.
    connect(datePopup_, &QMenu::aboutToShow, this, &TfRepBuilder::ShowPresetChecks);
    ddb->SetDropDownMenu(datePopup_);
    grid->addWidget(ddb, 3, 0);
    auto* back = Tagged(Named(new QToolButton(pPeriod_), "Button3"), kPeriodTag);
    back->setText(QStringLiteral("<"));
    connect(back, &QToolButton::clicked, this, [this] { Guarded([this] { ShiftPeriod(true); }); });
    auto* forward = Tagged(Named(new QToolButton(pPeriod_), "Button4"), kPeriodTag);
    forward->setText(QStringLiteral(">"));
    // "<" shifts the period back and ">" forward; each shift also makes the report at once.
    connect(forward, &QToolButton::clicked, this, [this] { Guarded([this] { ShiftPeriod(false); }); });
    grid->addWidget(back, 3, 1);
    grid->addWidget(forward, 3, 2);
    return pPeriod_;
}

QWidget* TfRepBuilder::BuildResultPanel() {
    pResult_ = Named(new QWidget(sidePanel_), "pResult");
    auto* row = new QHBoxLayout(pResult_);
    row->addWidget(new QLabel(QStringLiteral("Result : "), pResult_));
    elRes_ = Named(new QSpinBox(pResult_), "elRes");
    // The result count runs from 1 to 100.
    elRes_->setRange(1, 100);
    row->addWidget(elRes_);
    resCnt_ = Named(new QLabel(pResult_), "resCnt");
    row->addWidget(resCnt_, 1);
    return pResult_;
}

QWidget* TfRepBuilder::BuildIntervalPanel() {
    pInterval_ = Named(new QWidget(sidePanel_), "pInterval");
    auto* row = new QHBoxLayout(pInterval_);
    row->addWidget(new QLabel(QStringLiteral("Interval"), pInterval_));
    eInt_ = Named(new QSpinBox(pInterval_), "eInt");
    // The interval count runs from 1 to 24; its unit is chosen by position in intFmt_, 0 for
    // hours, 1 for days, 2 for weeks.
    eInt_->setRange(1, 24);
    row->addWidget(eInt_);
    intFmt_ = Named(new QComboBox(pInterval_), "intFmt");
    intFmt_->addItems({QStringLiteral("Hours"), QStringLiteral("Days"), QStringLiteral("Weeks")});
    row->addWidget(intFmt_, 1);
    return pInterval_;
}

QWidget* TfRepBuilder::BuildUnionsPanel() {
    pUnions_ = Named(new QWidget(sidePanel_), "pUnions");
    auto* column = new QVBoxLayout(pUnions_);
    ckSelUnions_ = Named(new QCheckBox(QStringLiteral("For selected projects only : "), pUnions_), "ckSelUnions");
    connect(ckSelUnions_, &QCheckBox::toggled, this, &TfRepBuilder::UpdateEnabled);
    column->addWidget(ckSelUnions_);
    unList_ = Tagged(Named(new QListWidget(pUnions_), "unList"), kUnionsTag);
    // Long project names are shown elided in the list.
    ShowRowsElided(*unList_);
    column->addWidget(unList_);
    auto* buttons = new QHBoxLayout;
    // Captures this, so the button slots below can hold copies of the lambda.
    auto checkAll = [this](Qt::CheckState state) {
        for (int i = 0; i < unList_->count(); ++i) unList_->item(i)->setCheckState(state);
    };
    auto* selectAll = Tagged(Named(new QPushButton(QStringLiteral("Select all"), pUnions_), "bSelAll"), kUnionsTag);
    connect(selectAll, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Checked); });
    auto* deselectAll =
        Tagged(Named(new QPushButton(QStringLiteral("Deselect all"), pUnions_), "bDeselAll"), kUnionsTag);
    connect(deselectAll, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Unchecked); });
    for (QPushButton* button : {selectAll, deselectAll}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    return pUnions_;
}

QWidget* TfRepBuilder::BuildStylePanel() {
    pStyle_ = Named(new QWidget(sidePanel_), "pStyle");
    auto* row = new QHBoxLayout(pStyle_);
    row->addWidget(new QLabel(QStringLiteral("Group by : "), pStyle_));
    eStyle_ = Named(new QComboBox(pStyle_), "eStyle");
    eStyle_->addItems({QStringLiteral("hours"), QStringLiteral("days of week")});
    row->addWidget(eStyle_, 1);
    return pStyle_;
}

int TfRepBuilder::Execute() {
    Prepare();
    return exec();
}

void TfRepBuilder::Prepare() {
    FillReportList();
    FillProjectList();
    ShowSidePanel();
}

IReportView& TfRepBuilder::View() { return *view_; }

void TfRepBuilder::FillReportList() {
    lrep_->clear();
    // Inserts each title after every one that compares less or equal, ignoring case, keeping its
    // catalogue index as item data; catalogue titles B, a, C give the order a (1), B (0), C (2).
    for (int i = 0; i < reportList_->Count(); ++i) {
        const QString title = reportList_->Items(i).ReptName;
        int at = 0;
        while (at < lrep_->count() && lrep_->itemText(at).compare(title, Qt::CaseInsensitive) <= 0) ++at;
        lrep_->insertItem(at, title, i);
    }
    if (lrep_->count() > 0) lrep_->setCurrentIndex(0);
    // Make and Action stay off until ShowReport puts an entry on show.
    make_->setEnabled(false);
    action_->setEnabled(false);
}

void TfRepBuilder::FillProjectList() {
    unList_->clear();
    std::vector<TPrjElement*> nodes;
    if (TPrjElement* root = project_.GetRoot()) {
        for (int i = 0; i < project_.Count(); ++i) {
            TPrjElement* node = project_.Items(i);
            // Skips the root, nodes without an element, non-projects and disabled ones; each
            // listed line is checkable, starts unchecked and carries its GUID text for ShowReport
            // and ApplySettings to match.
            if (node == root || !node->Element || !node->IsProject() || !node->Enabled) continue;
            auto* line = new QListWidgetItem(node->GetShowAs() + (node->Completed ? kComplete : QString()), unList_);
            line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
            line->setCheckState(Qt::Unchecked);
            line->setData(Qt::UserRole, GuidText(node->GUID));
        }
    }
}

void TfRepBuilder::ShowReport(int index) {
    if (index < 0 || index >= lrep_->count()) return;
    // The combo is sorted, so the catalogue index comes from the item data, not from the combo
    // position.
    shownItem_ = &reportList_->Items(lrep_->itemData(index).toInt());
    const TReportItem& item = *shownItem_;
    {
        // The date edits are blocked so that loading them does not count as a user edit and clear
        // the preset id.
        const QSignalBlocker blockStart(dtStart_);
        const QSignalBlocker blockEnd(dtEnd_);
        ckSelUnions_->setChecked(item.UseUnions);
        cbUsePeriod_->setChecked(item.UsePeriod);
        dtStart_->setDate(ToQDate(item.ReportStart));
        dtEnd_->setDate(ToQDate(item.ReportEnd));
        eInt_->setValue(item.Interval);
        elRes_->setValue(item.ResultVal);
        resCnt_->setText(item.ResultCmt);
        // An IntervalFmt past the three units falls back to Days at index 1, and any nonzero Style
        // picks "days of week".
        intFmt_->setCurrentIndex(item.IntervalFmt < intFmt_->count() ? item.IntervalFmt : 1);
        eStyle_->setCurrentIndex(item.Style != 0 ? 1 : 0);
    }
    pInterval_->setVisible(item.IntervalSupported);
    pPeriod_->setVisible(item.PeriodSupported);
    pUnions_->setVisible(item.UnionsSupported);
    pResult_->setVisible(item.ResultSupported);
    pStyle_->setVisible(item.StyleSupported);
    // Runs after the checkboxes are set, as the blocked section keeps none of them from emitting
    // toggled.
    UpdateEnabled();
    view_->ShowFile(item.DescriptionFile());
    lastResult_.clear();
    make_->setEnabled(true);
    // Action stays off until a run turns the tagged controls back on.
    action_->setEnabled(false);
    // Lines whose GUID is not in the stored comma text are unchecked, so every line's state comes
    // from the entry.
    const QStringList checked = SplitCommaText(item.CheckedUnions);
    for (int i = 0; i < unList_->count(); ++i) {
        QListWidgetItem* line = unList_->item(i);
        line->setCheckState(checked.contains(line->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
    ShowSidePanel();
    // The stored preset is applied last, so its period is worked out against today over the saved
    // dates.
    ApplyPreset(shownItem_->PreSetID);
}

void TfRepBuilder::ApplySettings() {
    if (!shownItem_) return;
    TReportItem& item = *shownItem_;
    item.SetUsePeriod(cbUsePeriod_->isChecked());
    item.SetReportStart(DateTimeFromQDate(dtStart_->date()));
    // The end is pushed to the last second of its day: one day on from the date's start, less
    // kOneSecond.
    item.SetReportEnd(DateTimeFromQDate(dtEnd_->date()) + 1.0 - kOneSecond);
    item.SetUseUnions(ckSelUnions_->isChecked());
    item.SetInterval(eInt_->value());
    item.SetIntervalFmt(static_cast<uint8_t>(intFmt_->currentIndex()));
    item.SetResultVal(elRes_->value());
    item.SetStyle(eStyle_->currentIndex());

    // The tree may have changed since the list was filled: the checked lines
    // are looked up afresh.
    std::vector<TPrjElement*> selected;
    QStringList guids;
    for (int i = 0; i < unList_->count(); ++i) {
        const QListWidgetItem* line = unList_->item(i);
        if (line->checkState() != Qt::Checked) continue;
        const QString guid = line->data(Qt::UserRole).toString();
        guids << guid;
        // GUIDs of checked lines are stored even when no node matches now; only nodes found go to
        // SelectedProjects.
        if (TPrjElement* node = project_.FindByGUID(QUuid::fromString(guid))) selected.push_back(node);
    }
    reportList_->SelectedProjects = std::move(selected);
    item.SetCheckedUnions(CommaText(guids));
    // The reporter is set only once the item holds every new value; the variables are then saved
    // under the entry's BaseName.
    SetReporterFromItem(item, *reportList_);
    item.SaveVariables(item.BaseName);
}

void TfRepBuilder::ApplyPreset(int tag) {
    if (!shownItem_) return;
    // Dates are worked out from today's date and the configured first day of the week; when there
    // is no period for the tag, the dates are left as they are, but the tag is still stored.
    if (const auto period = PresetPeriod(tag, ToQDate(Now()), FirstDayOfWeek()))
        SetPeriod(period->first, period->second);
    shownItem_->SetPreSetID(tag);
}

void TfRepBuilder::ShiftPeriod(bool back) {
    // Works from the dates in the edits, not the item's; Make then stores them through
    // ApplySettings.
    const auto [start, end] = ShiftedPeriod({dtStart_->date(), dtEnd_->date()}, back);
    SetPeriod(start, end);
    Make();
}

void TfRepBuilder::SetPeriod(const QDate& start, const QDate& end) {
    // Blocked so program-set dates keep the entry's preset id.
    const QSignalBlocker blockStart(dtStart_);
    const QSignalBlocker blockEnd(dtEnd_);
    dtStart_->setDate(start);
    dtEnd_->setDate(end);
}

void TfRepBuilder::Make() {
    // making_ makes a call during a run return at once, such as one reached through the events
    // ReportProgress processes.
    if (!shownItem_ || making_) return;
    // With an empty log, the user is told there is too little data and nothing is run.
    if (log_.Count() == 0) {
        UserMessages().Show(MessageKind::Information, Caption(), kNotEnoughDataText);
        return;
    }
    try {
        // A settings failure is reported and ends the call before any state for the run is set up.
        ApplySettings();
    } catch (const std::exception& error) {
        ReportUncaughtException(this, error);
        return;
    }
    progressWindow_ = std::make_unique<TfReportProcess>(*reportList_, this);
    making_ = true;
    // An exception from the run is held so the cleanup below always runs; only then is it rethrown
    // inside Guarded to reach the error handler.
    std::exception_ptr failure;
    try {
        EnableControlsByTag(kControlsTag, false, *this);
        reportList_->OnProgress = this;
        reportList_->MakeReport();
        // An aborted run leaves the last result and the page on show as they were.
        if (!reportList_->Aborted()) {
            if (autohide_->isChecked()) HideSidePanel();
            lastResult_ = reportList_->ResultFile;
            view_->ShowFile(lastResult_);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    reportList_->OnProgress = nullptr;
    progressWindow_.reset();
    making_ = false;
    EnableControlsByTag(kControlsTag, true, *this);
    if (failure) Guarded([failure] { std::rethrow_exception(failure); });
}

void TfRepBuilder::ReportProgress(TReporter&, int percent) {
    // Progress reported with no run window is ignored; the window appears on the first report.
    if (!progressWindow_) return;
    progressWindow_->show();
    progressWindow_->ShowProgress(percent);
    // Keeps the interface painting while the run goes on on this same thread.
    QCoreApplication::processEvents();
}

void TfRepBuilder::OpenInBrowser() {
    // Told from the event loop when the browser fails late, maybe after
    // this window closed: nothing of it is needed then.
    if (lastResult_.isEmpty()) {
        UserMessages().Show(MessageKind::Error, Caption(), kNoResultText);
        return;
    }
    // The result path is copied into the failure callback, which uses nothing of the viewer.
    host_.OpenUrl(QUrl::fromLocalFile(lastResult_), [result = lastResult_](TOpenFailure failure) {
        UserMessages().Show(MessageKind::Error, Caption(),
                            kCantOpenResultText.arg(OpenFailureText(failure), result));
    });
}

void TfRepBuilder::Print() {
    try {
        QPrinter printer;
        // A cancelled printer choice prints nothing.
        if (host_.ChoosePrinter(printer, this)) view_->Print(printer);
    } catch (const std::exception&) {
        // Printing is best effort; the page stays on show.
    }
}

void TfRepBuilder::UpdateEnabled() {
    // The period and union controls follow their checkboxes each time the entry or a box changes.
    EnableControlsByTag(kPeriodTag, cbUsePeriod_->isChecked(), *this);
    EnableControlsByTag(kUnionsTag, ckSelUnions_->isChecked(), *this);
}

void TfRepBuilder::ShowSidePanel() {
    sidePanel_->show();
    // The arrow points right while the panel shows, left while it is hidden.
    sideButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
}

void TfRepBuilder::HideSidePanel() {
    sidePanel_->hide();
    sideButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
}

void TfRepBuilder::ChooseEntry(int index) {
    // An index outside the list leaves the selection as it is; the current entry is still stored
    // and reshown.
    if (index >= 0 && index < lrep_->count()) lrep_->setCurrentIndex(index);
    Guarded([this] {
        ApplySettings();
        ShowReport(lrep_->currentIndex());
    });
}

void TfRepBuilder::ShowPresetChecks() {
    const int current = shownItem_ ? shownItem_->PreSetID : 0;
    for (QAction* group : datePopup_->actions()) {
        // Only checkable actions inside the submenus are touched; with PreSetID 0 none is checked.
        if (!group->menu()) continue;
        for (QAction* item : group->menu()->actions())
            if (item->isCheckable()) item->setChecked(current != 0 && item->data().toInt() == current);
    }
}

void TfRepBuilder::LoadSettings() {
    if (RestorePositions) RestoreFormPlacement(this);
    // Autohide defaults to on and the selection to position 0; a stored position outside the list
    // is ignored.
    autohide_->setChecked(ReadRegistryValue(kProgramKeyPath, kSettingsSection, true, kAutoHidePan));
    const int selected = ReadRegistryValue(kProgramKeyPath, kSettingsSection, 0, kSelectedProject);
    if (selected >= 0 && selected < lrep_->count()) lrep_->setCurrentIndex(selected);
}

void TfRepBuilder::SaveSettings() {
    SaveFormPlacement(this);
    StoreWindowState([this] {
        // The stored value is the sorted combo position, not a catalogue index.
        WriteRegistryValue(kProgramKeyPath, kSettingsSection, lrep_->currentIndex(),
                           kSelectedProject);
        WriteRegistryValue(kProgramKeyPath, kSettingsSection, autohide_->isChecked(), kAutoHidePan);
    });
}

void TfRepBuilder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimized;
    // settings are loaded and the entry shown only on the program's own show.
    if (event->spontaneous()) return;
    Guarded([this] {
        LoadSettings();
        ShowReport(lrep_->currentIndex());
    });
}

void TfRepBuilder::done(int result) {
    // A run in progress holds the reporter: closing waits for its end.
    if (making_) return;
    // A failure while saving is reported but does not stop the close.
    Guarded([this] { SaveSettings(); });
    QDialog::done(result);
}

void TfRepBuilder::Guarded(const std::function<void()>& step) {
    // Only std::exception is caught; anything else passes on to the caller.
    try {
        step();
    } catch (const std::exception& error) {
        ReportUncaughtException(this, error);
    }
}

}  // namespace kairon

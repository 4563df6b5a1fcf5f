/*
 * Builds the modal log viewer: a hint panel, a read-only list backed by TLogViewModel, a task
 * panel that starts hidden, and repair and close buttons. The list's row count is read from the
 * log once, on the first show, which also selects and scrolls to the last row. Selection changes
 * fill the task panel. A filter on the list's viewport lets the model measure the log before each
 * paint. Repair asks through the host hook, deletes the bad records, resets the project's log
 * positions under its tracking lock and refreshes the rows; each close passes through done, which
 * saves the placement.
 */
#include "ui/logviewer/ViewLog.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <mutex>

#include "base/Assert.h"
#include "base/UserMessages.h"
#include "model/Log.h"
#include "model/Project.h"
#include "tracking/LogPurge.h"
#include "tracking/ProductInfo.h"
#include "tracking/Variables.h"
#include "ui/kit/FormControls.h"
#include "ui/kit/FormPlacement.h"
#include "ui/kit/InfoPanel.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/logviewer/LogViewModel.h"

namespace kairon {

namespace {

const QString kRepairQuestion = QStringLiteral(
    "Before the repair starts, please check your system time settings.\r\n\r\n"
    "If all is correct, press \"Yes\" to delete the bad records (marked in red): those that "
    "start later than now, or last less than 0 or more than 48 hours.");

// A flat, single-row-selection, read-only table with fixed widths for start, project and duration;
// the constructor keeps the application column fitted.
QTreeView* MakeList(QWidget* parent, TLogViewModel* model) {
    auto* lv = Named(new QTreeView(parent), "LV");
    lv->setModel(model);
    // Only the rows in view are measured and read.
    lv->setUniformRowHeights(true);
    lv->setRootIsDecorated(false);
    lv->setItemsExpandable(false);
    lv->setSelectionMode(QAbstractItemView::SingleSelection);
    lv->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting stays off, so row i is record i, and FillList's last row is the log's last record.
    lv->setSortingEnabled(false);
    lv->header()->setStretchLastSection(false);
    lv->header()->setSectionsMovable(false);
    lv->setColumnWidth(lvcStart, 100);
    lv->setColumnWidth(lvcProject, 150);
    lv->setColumnWidth(lvcDuration, 80);
    // The selected row stays marked while the buttons have the focus.
    QPalette palette = lv->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    lv->setPalette(palette);
    return lv;
}

}  // namespace

TfViewLog::TfViewLog(TLog& log, TViewLogHost host, QWidget* parent)
    : KDialog(parent), log_(log), host_(std::move(host)) {
    // A host without a hook gets the standard question dialog; the tests pass a lambda that
    // records the question and answers at once.
    if (!host_.AskQuestion) host_.AskQuestion = TuMsg::AskQuestion;
    setObjectName(QStringLiteral("fViewLog"));
    setWindowTitle(QStringLiteral("Applications log"));
    setSizeGripEnabled(true);
    resize(638, 478);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Named(MakeHintPanel(this, QStringLiteral("AppLogDesc")), "AppLogDesc"));
    model_ = new TLogViewModel(log_, this);
    lv_ = MakeList(this, model_);
    KeepColumnFitted(lvcApplication, *lv_);
    // Paint events reach the viewport, not the tree view itself, so the filter goes there.
    lv_->viewport()->installEventFilter(this);
    layout->addWidget(lv_, 1);

    comment_ = Named(new QFrame(this), "Comment");
    comment_->setFrameShape(QFrame::StyledPanel);
    auto* commentLayout = new QHBoxLayout(comment_);
    auto* lamp = Named(new QLabel(comment_), "lamp");
    lamp->setPixmap(QPixmap(QStringLiteral(":/icons/lamp.png")));
    lamp->setAlignment(Qt::AlignTop);
    m1_ = Named(new QLabel(comment_), "m1");
    m1_->setWordWrap(true);
    m1_->setTextFormat(Qt::PlainText);
    commentLayout->addWidget(lamp);
    commentLayout->addWidget(m1_, 1);
    // Stays hidden until the selected row has task text.
    comment_->hide();
    layout->addWidget(comment_);

    auto* buttons = new QHBoxLayout;
    auto* repair = Named(new QPushButton(QStringLiteral("Delete bad records"), this), "Button2");
    // With auto-default off, Return in the list presses neither button, so the destructive repair
    // is never triggered from the keyboard by accident.
    repair->setAutoDefault(false);
    auto* close = Named(new QPushButton(QStringLiteral("Close"), this), "Button1");
    close->setAutoDefault(false);
    buttons->addWidget(repair);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(repair, &QPushButton::clicked, this, &TfViewLog::Repair);
    // Close ends with result 1; Escape goes through reject and ends with 0, and both reach done.
    connect(close, &QPushButton::clicked, this, [this] { done(1); });
    // The selection model exists only after setModel, which MakeList has already called.
    connect(lv_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfViewLog::ShowSelectedTask);

    CenterOnPrimaryScreen(*this);
}

int TfViewLog::Execute() {
    KAIRON_ASSERT(host_.ConfigMode.Enter && host_.ConfigMode.Leave,
                  "TfViewLog.Execute: the configuration-mode hooks are required");
    // exec runs while this scope object lives, so the whole modal loop sits inside configuration
    // mode.
    TConfigModeScope configMode(host_.ConfigMode);
    if (RestorePositions) RestoreFormPlacement(this);
    return exec();
}

void TfViewLog::showEvent(QShowEvent* event) {
    KDialog::showEvent(event);
    // The guard keeps a later hide and show from recounting: appending a sixth record leaves the
    // list at five rows.
    if (!filled_) FillList();
}

bool TfViewLog::eventFilter(QObject* watched, QEvent* event) {
    // One measure per paint, not per cell: the rows a cut removed are then
    // all repainted, those this paint does not cover included.
    if (event->type() == QEvent::Paint && watched == lv_->viewport()) model_->CheckLogEnd();
    return KDialog::eventFilter(watched, event);
}

void TfViewLog::FillList() {
    // Set first, so a show that finds an empty log also counts as filled.
    filled_ = true;
    model_->SetRowCount(log_.Count());
    const int rows = model_->rowCount();
    // An empty log gets no selection, and the task panel stays hidden.
    if (rows == 0) return;
    const QModelIndex last = model_->index(rows - 1, 0);
    // ClearAndSelect with Rows both selects the whole row and makes it current; with five records
    // that is row 4, and selectionChanged runs ShowSelectedTask.
    lv_->selectionModel()->setCurrentIndex(
        last, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lv_->scrollTo(last);
    // Gives the list the focus, so the keys move from the last row.
    lv_->setFocus();
}

void TfViewLog::ShowSelectedTask() {
    const QModelIndexList selected = lv_->selectionModel()->selectedRows();
    // SingleSelection means at most one selected row; no selection or an empty task text hides the
    // panel.
    const QString text = selected.isEmpty() ? QString() : model_->TaskText(selected.first().row());
    if (m1_->text() != text) m1_->setText(text);
    comment_->setVisible(!text.isEmpty());
}

void TfViewLog::Repair() {
    // Yes-default off: a hand-edited 7 must not run a destructive repair unasked.
    if (host_.AskQuestion(QStringLiteral("Confirmation"), kRepairQuestion,
                          QStringLiteral("LogViewRep"), false, false) != TuMsg::kAnswerYes)
        return;
    const int count = log_.DeleteBadRecords();
    const QString caption = QString::fromLatin1(kProductName);
    // Nothing deleted means no position reset and no refresh.
    if (count == 0) {
        UserMessages().Show(MessageKind::Information, caption,
                            QStringLiteral("This log is ok. Nothing to delete."));
        return;
    }
    {
        // The entries' running totals must not keep the seconds just removed.
        std::lock_guard<std::mutex> lock(log_.Project().TrackingLock());
        ResetLogPositions(log_.Project());
    }
    // The row count stays the same; emptied rows are read again and shown as records of no entry.
    model_->RefreshAll();
    // The selected row may just have been emptied, so its task text is looked up again.
    ShowSelectedTask();
    UserMessages().Show(MessageKind::Information, caption,
                        QStringLiteral("%1 record(s) were marked as deleted.").arg(count));
}

void TfViewLog::done(int result) {
    // Saved before the base class closes the dialog, on every result.
    SaveFormPlacement(this);
    KDialog::done(result);
}

}  // namespace kairon

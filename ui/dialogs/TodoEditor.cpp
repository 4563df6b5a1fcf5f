/*
 * Shows a modal editor for one to-do task of a project. Execute fills the widgets from the task
 * through Load and runs the modal loop. Afterwards it finds the project and the task again by GUID
 * through the host, writes the widgets back with Save and, if asked, starts the task. Every close
 * goes through done(), which refuses Ok while a text cannot be stored and otherwise saves the
 * window placement. showEvent restores that placement, and an event filter turns Enter in the
 * action item into Ok.
 */
#include "ui/dialogs/TodoEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "base/FixedFormats.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "model/StringCodec.h"
#include "model/Tasks.h"
#include "tracking/Variables.h"
#include "ui/kit/FormPlacement.h"
#include "ui/kit/InfoPanel.h"

namespace kairon {
namespace {

constexpr int kPriorityCount = 5;

// The base colour is set to the window colour so these fields look inert. NoFocus keeps them out
// of the tab chain that the constructor builds.
QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
    return edit;
}

// The label gets no parent here; adding it to the grid reparents it to the dialog.
QLabel* Caption(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// The membership check ignores case, so the first spelling met is kept: "Work", "work", "WORK"
// give "Work". Empty categories never enter the list.
QStringList TodoCategories(const TCommentList& tasks) {
    QStringList categories;
    for (int i = 0; i < tasks.Count(); ++i) {
        const QString& category = tasks.Items(i)->Category;
        if (!category.isEmpty() && !categories.contains(category, Qt::CaseInsensitive))
            categories.append(category);
    }
    std::stable_sort(categories.begin(), categories.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return categories;
}

TfComment::TfComment(TTodoEditorHost host, QWidget* parent)
    : KDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      host_(std::move(host)) {
    setObjectName(QStringLiteral("fComment"));

    info_ = MakeHintPanel(this, QStringLiteral("CommentEditInfo"));
    info_->setObjectName(QStringLiteral("CommentEditInfo"));
    strt_ = ReadOnlyEdit(this, "strt");
    fnsh_ = ReadOnlyEdit(this, "fnsh");
    cat_ = new QComboBox(this);
    cat_->setObjectName(QStringLiteral("cat"));
    cat_->setEditable(true);
    // Typed text is not added to the list, but Save still reads it through currentText().
    cat_->setInsertPolicy(QComboBox::NoInsert);
    actit_ = new QPlainTextEdit(this);
    actit_->setObjectName(QStringLiteral("actit"));
    actit_->setTabChangesFocus(true);
    actit_->setFixedHeight(44);
    // The filter catches Return in this box; see eventFilter.
    actit_->installEventFilter(this);
    tasktp_ = new QComboBox(this);
    tasktp_->setObjectName(QStringLiteral("tasktp"));
    // The item order is part of the contract: Load and Save map index 1 to kTaskTypePublic and
    // every other index to kTaskTypeNormal.
    tasktp_->addItems({QStringLiteral("Normal"), QStringLiteral("Public")});
    prior_ = new QComboBox(this);
    prior_->setObjectName(QStringLiteral("prior"));
    // Index equals the stored Priority, 0..4, so these items must stay kPriorityCount in number
    // and in order; Priority 3 shows "4 - High".
    prior_->addItems({QStringLiteral("1 - Lowest"), QStringLiteral("2 - Low"),
                      QStringLiteral("3 - Normal"), QStringLiteral("4 - High"),
                      QStringLiteral("5 - Highest")});
    cSucc_ = new QCheckBox(QStringLiteral("Success"), this);
    cSucc_->setObjectName(QStringLiteral("cSucc"));
    auto* descGroup = new QGroupBox(QStringLiteral(" Additional description "), this);
    desc_ = new QPlainTextEdit(descGroup);
    desc_->setObjectName(QStringLiteral("desc"));
    desc_->setTabChangesFocus(true);
    desc_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(descGroup))->addWidget(desc_);
    c1_ = new QCheckBox(
        QStringLiteral("Start this task immediately (it will finish any active tasks)"), this);
    c1_->setObjectName(QStringLiteral("c1"));
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("Ok"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    // Both buttons go through done(), so Ok gets the storable-text check and either button saves
    // the placement.
    connect(ok_, &QPushButton::clicked, this, [this] { done(kOk); });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(kCancel); });

    auto* fields = new QGridLayout;
    fields->addWidget(Caption(QStringLiteral("Started :"), strt_), 0, 0);
    fields->addWidget(strt_, 0, 1);
    fields->addWidget(Caption(QStringLiteral("Finished :"), fnsh_), 0, 2);
    fields->addWidget(fnsh_, 0, 3);
    fields->addWidget(Caption(QStringLiteral("Category :"), cat_), 1, 0);
    fields->addWidget(cat_, 1, 1, 1, 3);
    fields->addWidget(Caption(QStringLiteral("Action Item :"), actit_), 2, 0, Qt::AlignTop);
    fields->addWidget(actit_, 2, 1, 1, 3);
    fields->addWidget(Caption(QStringLiteral("Type : "), tasktp_), 3, 0);
    fields->addWidget(tasktp_, 3, 1);
    fields->addWidget(Caption(QStringLiteral("Priority :"), prior_), 3, 2);
    fields->addWidget(prior_, 3, 3);
    fields->addWidget(cSucc_, 4, 1, 1, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(info_);
    layout->addLayout(fields);
    layout->addWidget(descGroup, 1);
    layout->addWidget(c1_);
    layout->addLayout(buttons);
    // The chain starts at the category box, which is also where Execute puts the focus; the
    // read-only time fields are left out.
    setTabOrder(cat_, actit_);
    setTabOrder(actit_, tasktp_);
    setTabOrder(tasktp_, prior_);
    setTabOrder(prior_, cSucc_);
    setTabOrder(cSucc_, desc_);
    setTabOrder(desc_, c1_);
    setTabOrder(c1_, ok_);
    setTabOrder(ok_, cancel_);

    setFixedWidth(387);
    // The width is fixed, and the height is 369 or whatever the layout needs at that width,
    // whichever is larger; a layout needing 400 gives 400.
    setFixedHeight(std::max(369, layout->minimumHeightForWidth(387)));
    // When RestorePositions is set, showEvent later moves the dialog to its saved place,
    // overriding this centring.
    CenterOnPrimaryScreen(*this);
}

// The config-mode scope spans Load, the loop and the save, so the host sees exactly one enter and
// one leave, also on Cancel or when the project is gone. Only the GUIDs are kept across the loop;
// the references may dangle once it returns.
bool TfComment::Execute(TCommentElement& task, TPrjElement& project) {
    const TConfigModeScope configMode(host_.ConfigMode);
    const QUuid taskGuid = task.GUID;
    const QUuid projectGuid = project.GUID;
    Load(task, project);
    cat_->setFocus();
    // Any result other than kOk, including reject from Escape or the close button, writes nothing;
    // only Load's priority reset remains.
    if (exec() != kOk) return false;

    // The modal loop may have let the project be closed or the task removed.
    TProject* tree = host_.Project ? host_.Project() : nullptr;
    TPrjElement* owner = tree ? tree->FindByGUID(projectGuid) : nullptr;
    TCommentElement* edited = owner ? owner->Tasks.FindByGUID(taskGuid) : nullptr;
    // Even after Ok, a missing project or task means nothing is saved, no question is asked, and
    // the result is false.
    if (edited == nullptr) return false;
    // The widgets are saved first, so the edits are kept whether or not the start goes ahead.
    Save(*edited);
    // Checked again: the task may have been started or finished meanwhile.
    if (c1_->isChecked() && !edited->IsActive() && !edited->IsFinished())
        StartTodoItem(owner, *edited, host_.Questions);
    return true;
}

void TfComment::Load(TCommentElement& task, const TPrjElement& project) {
    // An out-of-range priority such as 7 becomes 0 ("1 - Lowest") in the task itself, before the
    // user can cancel.
    if (task.Priority < 0 || task.Priority >= kPriorityCount) task.Priority = 0;
    strt_->setText(DateTimeToStrDef(QString(), task.Started));
    fnsh_->setText(DateTimeToStrDef(QString(), task.Finished));
    // Clearing first keeps a reused dialog from piling up categories from an earlier call.
    cat_->clear();
    cat_->addItems(TodoCategories(project.Tasks));
    // The box is editable, so any category text shows even if it is not among the items.
    cat_->setCurrentText(task.Category);
    actit_->setPlainText(task.ActionItem);
    prior_->setCurrentIndex(task.Priority);
    desc_->setPlainText(task.Description);
    cSucc_->setChecked(task.Success);
    tasktp_->setCurrentIndex(task.TaskType == kTaskTypePublic ? 1 : 0);
    setWindowTitle(QStringLiteral("Todo task - [") + project.GetShowAs() + u']');
    // The start-at-once box is reset on every load and can only be ticked for a task that is
    // neither active nor finished.
    c1_->setChecked(false);
    c1_->setEnabled(!task.IsActive() && !task.IsFinished());
}

// The start and finish times are display-only and never written back.
void TfComment::Save(TCommentElement& task) const {
    task.Category = cat_->currentText();
    task.ActionItem = actit_->toPlainText();
    task.Priority = prior_->currentIndex();
    task.Description = desc_->toPlainText();
    task.Success = cSucc_->isChecked();
    task.TaskType = tasktp_->currentIndex() == 1 ? kTaskTypePublic : kTaskTypeNormal;
}

// The restore runs before the base show, so the saved place replaces the constructor's centring.
void TfComment::showEvent(QShowEvent* event) {
    if (RestorePositions) RestoreFormPlacement(this);
    KDialog::showEvent(event);
}

bool TfComment::eventFilter(QObject* watched, QEvent* event) {
    if (watched == actit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both keys are handled, and modifiers are ignored, so Shift+Return also presses Ok
        // instead of inserting a line break. The event is consumed, so no newline reaches the
        // text.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ok_->click();
            return true;
        }
    }
    return KDialog::eventFilter(watched, event);
}

// The texts are checked in order (category, action item, description), and the check stops at the
// first one refused.
bool TfComment::TextsCanBeStored() const {
    for (const QString& text : {cat_->currentText(), actit_->toPlainText(), desc_->toPlainText()})
        if (!AcceptNameForStoring(text)) return false;
    return true;
}

void TfComment::done(int result) {
    // Ok stays open until the texts fit in the project file.
    if (result == kOk && !TextsCanBeStored()) return;
    // This runs for Cancel as well as Ok, so the placement is kept on every close that is let
    // through.
    SaveFormPlacement(this);
    KDialog::done(result);
}

// Escape and the window's close button end up here, so they return kCancel through done() rather
// than QDialog's own result.
void TfComment::reject() { done(kCancel); }

}  // namespace kairon

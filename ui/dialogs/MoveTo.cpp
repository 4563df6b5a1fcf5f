/*
 * Runs a modal chooser that lists the open project's tree so the user can pick the project that
 * receives a move. Execute fills the list with signals blocked and, in applications mode, makes
 * the source's entry current. It then keeps "Ok" enabled only while MoveTargetAllowed accepts the
 * selected entry, and a double-click accepts through the same rule. The list holds GUIDs, which
 * SelectedElement resolves against the project each time it is called. ExecuteForTask rewords the
 * dialog, and ExecuteForApplications sets applicationsMode_, before both delegate to Execute.
 */
#include "ui/dialogs/MoveTo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/PrjElement.h"
#include "model/Project.h"
#include "model/ProjectList.h"
#include "ui/kit/FormPlacement.h"

namespace kairon {

// A null entry or one that is not a user project never passes. In applications mode the source
// itself may be chosen, but the default project may not. In normal mode any user project whose
// GUID differs from the source's passes.
bool MoveTargetAllowed(const TPrjElement* chosen, const QUuid& source, bool applicationsMode) {
    if (chosen == nullptr || !chosen->IsUserProject()) return false;
    return applicationsMode ? !chosen->IsDefaultProject() : chosen->GUID != source;
}

TfMoveTo::TfMoveTo(TElementListSource source, QWidget* parent)
    : KDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      source_(std::move(source)) {
    setObjectName(QStringLiteral("fMoveTo"));
    setWindowTitle(QStringLiteral("Move selected elements to ..."));
    lb_ = new QLabel(
        QStringLiteral(
            "Please choose the project to which you want to move the selected elements. The "
            "time they recorded moves with them, also in the reports of past days:"),
        this);
    lb_->setObjectName(QStringLiteral("lb"));
    lb_->setWordWrap(true);
    unList_ = new QListWidget(this);
    unList_->setObjectName(QStringLiteral("unList"));
    unList_->setItemDelegate(new TProjectListDelegate(source_, unList_));
    unList_->setUniformItemSizes(true);
    btOk_ = new QPushButton(QStringLiteral("Ok"), this);
    btOk_->setObjectName(QStringLiteral("btOk"));
    btOk_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button1"));
    // Both buttons close through done with the class's own codes; Execute compares exec()'s result
    // with kOk.
    connect(btOk_, &QPushButton::clicked, this, [this] { done(kOk); });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(kCancel); });
    // A mouse press makes the row current before it selects it, and the
    // rule asks for a selected row: "Ok" follows the selection.
    connect(unList_, &QListWidget::itemSelectionChanged, this, [this] { UpdateOkButton(); });
    // A double-click on an entry the rule refuses does nothing, since "Ok" is disabled then.
    connect(unList_, &QListWidget::itemDoubleClicked, this, [this] {
        if (btOk_->isEnabled()) done(kOk);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btOk_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(lb_);
    layout->addWidget(unList_, 1);
    layout->addLayout(buttons);
    setFixedSize(318, 346);
    CenterOnPrimaryScreen(*this);
    // Tab goes from Ok to Cancel to the list.
    setTabOrder(btOk_, cancel_);
    setTabOrder(cancel_, unList_);
}

void TfMoveTo::SetPrompt(const QString& text) { lb_->setText(text); }

TPrjElement* TfMoveTo::ExecuteForTask(const TPrjElement* source) {
    setWindowTitle(QStringLiteral("Move selected to-do item to..."));
    SetPrompt(QStringLiteral(
        "Please choose the project to which you want to move the selected to-do item:"));
    return Execute(source);
}

TPrjElement* TfMoveTo::Execute(const TPrjElement* source) {
    // A null source leaves sourceGuid_ null and skips the preselection below.
    sourceGuid_ = source ? source->GUID : QUuid();
    // Without a Project callback, or with none open, the list stays empty.
    const TProject* project = source_.Project ? source_.Project() : nullptr;
    {
        // The blocker keeps itemSelectionChanged from calling UpdateOkButton while rows are
        // rebuilt; it is called once after the block instead.
        const QSignalBlocker quiet(unList_);
        ShowProjectList(*unList_,
                        project ? FillProjectList(*project) : std::vector<TProjectListEntry>{});
        // No row is current unless the applications-mode loop below makes the source's row
        // current.
        unList_->setCurrentRow(-1);
        if (applicationsMode_ && source) {
            for (int row = 0; row < unList_->count(); ++row)
                if (unList_->item(row)->data(kElementGuidRole).toUuid() == sourceGuid_)
                    unList_->setCurrentRow(row);
        }
    }
    // "Ok" follows its rule from the start, so a preselected entry that may
    // not take the move is never accepted untouched.
    UpdateOkButton();
    btOk_->setFocus();
    // Cancel, Escape and the close button all end in kCancel, so each of them returns nullptr.
    if (exec() != kOk) return nullptr;
    return SelectedElement();
}

TPrjElement* TfMoveTo::ExecuteForApplications(const TPrjElement* source) {
    applicationsMode_ = true;
    return Execute(source);
}

// Routes Escape and the close button to kCancel, not QDialog's Rejected code of 0.
void TfMoveTo::reject() { done(kCancel); }

void TfMoveTo::UpdateOkButton() {
    btOk_->setEnabled(MoveTargetAllowed(SelectedElement(), sourceGuid_, applicationsMode_));
}

TPrjElement* TfMoveTo::SelectedElement() const {
    const QListWidgetItem* item = unList_->currentItem();
    // A current row that is not selected counts as no choice, which matches the rule the "Ok"
    // button follows.
    if (item == nullptr || !item->isSelected()) return nullptr;
    const TProject* project = source_.Project ? source_.Project() : nullptr;
    return project ? project->FindByGUID(item->data(kElementGuidRole).toUuid()) : nullptr;
}

}  // namespace kairon

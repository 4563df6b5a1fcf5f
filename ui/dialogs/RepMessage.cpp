/*
 * Asks what to do when an element being moved into a project already exists there. Execute enters
 * the controller's configuration mode, opens on an entry derived from the run-wide last choice,
 * runs the dialog modally, stores the combo's index back as the last choice whatever closed the
 * dialog, and returns that index for "Process", else ccCancel. Ask wraps one such dialog for a
 * single question.
 */
#include "ui/dialogs/RepMessage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/FormPlacement.h"
#include "ui/kit/TextFit.h"
#include "ui/operations/ElementOperations.h"

namespace kairon {

namespace {

// The entry a dialog opens on after LastChoice: never one that deletes
// recorded time.
int PreselectedChoice(int lastChoice) {
    // For example, a last choice of ccReplaceAll opens the next dialog on ccMerge; Skip, Merge and
    // the other entries are preselected unchanged.
    switch (lastChoice) {
        case ccReplace:
        case ccReplaceAll: return ccMerge;
        default: return lastChoice;
    }
}

}  // namespace

TfRepMessage::TfRepMessage(QWidget* parent)
    : KDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fRepMessage"));
    setWindowTitle(QStringLiteral("Element already exists"));
    picture_ = new QLabel(this);
    picture_->setFixedSize(32, 32);
    picture_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    elCaption_ = new QLabel(this);
    elCaption_->setObjectName(QStringLiteral("elCaption"));
    elCaption_->setTextFormat(Qt::PlainText);
    elCaption_->setWordWrap(true);
    elCaption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    actionLabel_ = new QLabel(QStringLiteral("Select action : "), this);
    cbAction_ = new QComboBox(this);
    cbAction_->setObjectName(QStringLiteral("cbAction"));
    // In the order of TConflictChoice.
    cbAction_->addItems({QStringLiteral("Merge"), QStringLiteral("Replace"), QStringLiteral("Skip"),
                         QStringLiteral("Merge All"), QStringLiteral("Replace All"),
                         QStringLiteral("Skip all")});
    actionLabel_->setBuddy(cbAction_);
    process_ = new QPushButton(QStringLiteral("Process"), this);
    process_->setObjectName(QStringLiteral("Button2"));
    process_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button1"));
    connect(process_, &QPushButton::clicked, this, [this] { done(kProcess); });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(kCancel); });

    auto* top = new QHBoxLayout;
    top->addWidget(picture_, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(elCaption_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(actionLabel_);
    bottom->addWidget(cbAction_);
    bottom->addStretch(1);
    bottom->addWidget(process_);
    bottom->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    // This size is fixed here, and SetMessage later changes only the height to fit the text.
    setFixedSize(kClientSize);
    CenterOnPrimaryScreen(*this);
    // The tab order runs Process, then Cancel, then the combo.
    setTabOrder(process_, cancel_);
    setTabOrder(cancel_, cbAction_);
}

void TfRepMessage::SetMessage(const QString& message) {
    elCaption_->setText(WithLineBreakChances(message));
    FitHeightToText(*this, kClientSize);
}

int& TfRepMessage::LastChoice() {
    // A function-local static: one value for the whole run, starting at ccMerge.
    static int last = ccMerge;
    return last;
}

int TfRepMessage::Execute(const QString& message) {
    // A copy: the bracket must leave through the pair it entered by.
    const TConfigModeHooks hooks = ControllerConfigMode();
    const TConfigModeScope configMode(hooks);
    SetMessage(message);
    cbAction_->setCurrentIndex(PreselectedChoice(LastChoice()));
    process_->setFocus();
    const int result = exec();
    // Stored before the result is checked, so a cancelled dialog still records the entry it
    // showed.
    LastChoice() = cbAction_->currentIndex();
    // For example, Process with "Skip" shown returns the index of "Skip", which the combo's order
    // makes equal to its TConflictChoice number.
    return result == kProcess ? LastChoice() : static_cast<int>(ccCancel);
}

int TfRepMessage::Ask(const QString& message) {
    TfRepMessage form;
    return form.Execute(message);
}

// Esc and the close box end the dialog as Cancel, so Execute returns ccCancel.
void TfRepMessage::reject() { done(kCancel); }

}  // namespace kairon

/*
 * Asks the yes-or-no question before a deletion in the project tree, in a fixed-size box that any
 * key closes with No. The static confirmations build a caption and text from what is to be deleted
 * and pass them to Ask. Ask hands them to the given TDeleteQuestion, or else builds a fresh
 * TfDelMsg and runs Execute. Execute keeps the controller's configuration mode for the whole modal
 * loop, sets the question, focuses No and then runs exec.
 */
#include "ui/dialogs/DelMsg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>
#include <vector>

#include "base/UserMessages.h"
#include "model/Autogroups.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "tracking/ProductInfo.h"
#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/ElementListViews.h"
#include "ui/kit/FormPlacement.h"
#include "ui/kit/Icons.h"
#include "ui/kit/TextFit.h"
#include "ui/operations/ElementOperations.h"

namespace kairon {
namespace {

// An empty TDeleteQuestion falls back to a parentless dialog that lives only for this one
// question; a given one receives the same caption and text, and its answer is returned unchanged.
bool Ask(const TDeleteQuestion& ask, const QString& caption, const QString& text) {
    if (ask) return ask(caption, text);
    TfDelMsg form;
    return form.Execute(caption, text);
}

// The selected items' elements in list order; an item whose element is
// gone (its data waits for the next refill) gives none.
std::vector<TPrjElement*> SelectedElements(const QTreeWidget& list, const TProject& project) {
    std::vector<TPrjElement*> selected;
    // Only top-level items are read, so children of an item never add elements.
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        if (!item->isSelected()) continue;
        if (TPrjElement* element = project.FindByGUID(item->data(0, kElementGuidRole).toUuid()))
            selected.push_back(element);
    }
    return selected;
}

}  // namespace

TfDelMsg::TfDelMsg(QWidget* parent)
    : KDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    // The tests look these object names up with findChild, such as "Button1" for Yes, so renaming
    // them breaks those lookups.
    setObjectName(QStringLiteral("fDelMsg"));
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setFixedSize(32, 32);
    image_->setPixmap(QuestionIcon().pixmap(32, 32));
    msgtext_ = new QLabel(this);
    msgtext_->setObjectName(QStringLiteral("msgtext"));
    // Plain text, so element names that contain markup characters are shown as typed.
    msgtext_->setTextFormat(Qt::PlainText);
    msgtext_->setWordWrap(true);
    msgtext_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    yes_ = new QPushButton(QStringLiteral("Yes"), this);
    yes_->setObjectName(QStringLiteral("Button1"));
    no_ = new QPushButton(QStringLiteral("No"), this);
    no_->setObjectName(QStringLiteral("Button2"));
    // No is the default button and also gets the focus in Execute, so the dialog always opens on
    // the answer that deletes nothing.
    no_->setDefault(true);
    connect(yes_, &QPushButton::clicked, this, [this] { done(kYes); });
    connect(no_, &QPushButton::clicked, this, [this] { done(kNo); });

    auto* top = new QHBoxLayout;
    top->addWidget(image_, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(msgtext_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    // This is the starting box; SetQuestion later lets FitHeightToText change the height for the
    // text.
    setFixedSize(kClientSize);
    CenterOnPrimaryScreen(*this);

    // The filter is installed on each child that exists at this point, so this has to come after
    // every widget above is created; it is what turns every key into No.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    setTabOrder(no_, yes_);
}

bool TfDelMsg::Execute(const QString& caption, const QString& text) {
    // A copy: the bracket must leave through the pair it entered by.
    const TConfigModeHooks hooks = ControllerConfigMode();
    // The scope holds the mode for the whole of exec: the key test sees depth 1 while the dialog
    // is open and 0 once Execute has returned.
    const TConfigModeScope configMode(hooks);
    SetQuestion(caption, text);
    no_->setFocus();
    return exec() == kYes;
}

void TfDelMsg::SetQuestion(const QString& caption, const QString& text) {
    setWindowTitle(caption);
    // The text is set before the fit so that the height is measured for this question.
    msgtext_->setText(WithLineBreakChances(text));
    FitHeightToText(*this, kClientSize);
}

bool TfDelMsg::eventFilter(QObject* watched, QEvent* event) {
    // The shortcut override comes before the key press and answers; the
    // press that follows it is eaten too, or Return and Space would still
    // click the focused button of the closed dialog.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        event->accept();
        // Key events that reach the filter while the dialog is hidden are still eaten, but only a
        // shown dialog is closed.
        if (isVisible()) done(kNo);
        return true;
    }
    return KDialog::eventFilter(watched, event);
}

bool TfDelMsg::ConfirmDeleteSelected(const QTreeWidget& list, const TProject& project,
                                     const TDeleteQuestion& ask) {
    const std::vector<TPrjElement*> selected = SelectedElements(list, project);
    // Filled by CountSelectedElements alongside the count. The single-item branch reads it to tell
    // a folder or project (the tests show an autogroup counted here) from an association.
    int projectsAndFolders = 0;
    const int count = CountSelectedElements(selected, projectsAndFolders);
    // The tests reach zero both with nothing selected and with only an item whose element is gone.
    if (count == 0) {
        UserMessages().Show(MessageKind::Information, QString::fromUtf8(kProductName),
                            QStringLiteral("No items selected."));
        return false;
    }
    // For several items the text gives only the number; for example, two selected applications ask
    // "delete these 2 items".
    if (count > 1)
        return Ask(ask, QStringLiteral("Confirm Multiple Item Delete"),
                   QStringLiteral("Are you sure you want to delete these %1 items?").arg(count));
    // front is the first element in list order. In the GoneItemThenFolder case the gone item gives
    // no element, so the folder comes first.
    const TPrjElement& first = *selected.front();
    if (projectsAndFolders == 1) return ConfirmDeleteElement(first, ask);
    return Ask(ask, QStringLiteral("Confirm Association Delete"),
               QStringLiteral("Are you sure you want to remove the association \"%1\"?")
                   .arg(first.GetShowAs()));
}

bool TfDelMsg::ConfirmDeleteElement(const TPrjElement& element, const TDeleteQuestion& ask) {
    // Anything that is not a folder is worded as a project, which is how an autogroup gets
    // "Confirm Project Delete".
    const QString word = element.IsFolder() ? QStringLiteral("Folder") : QStringLiteral("Project");
    return Ask(ask, QStringLiteral("Confirm %1 Delete").arg(word),
               QStringLiteral("Are you sure you want to remove the %1 \"%2\" and all its contents?")
                   .arg(word.toLower(), element.GetShowAs()));
}

bool TfDelMsg::ConfirmDeleteAutogroups(const TProject& project, const TDeleteQuestion& ask) {
    const auto count = static_cast<int>(project.GetAutogroups().size());
    // Zero autogroups throws before any question is asked, so a caller must check first or catch.
    // Any other count goes into the text; for example, 3 gives "remove 3 autogroups".
    if (count == 0) throw std::runtime_error("Nothing to delete");
    return Ask(
        ask, QStringLiteral("Confirm Multiple Autogroup Delete"),
        QStringLiteral("Are you sure you want to remove %1 autogroups and all their contents?")
            .arg(count));
}

}  // namespace kairon

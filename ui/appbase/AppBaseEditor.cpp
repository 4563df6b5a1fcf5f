/*
 * Lists every description of the collection as one row, keeping in rows_ a pointer to each item at
 * the same index as its row. Describe, Send and Export work on the selected rows through the
 * host's hooks; the constructor fills any unset hook with the real dialog, mail or editor call.
 * Each action ends by rebuilding the list with FillList so that status and Sent columns follow the
 * items. Every close goes through done, which saves the collection before the dialog ends.
 */
#include "ui/appbase/AppBaseEditor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>
#include <exception>

#include "base/EMail.h"
#include "base/OpenTarget.h"
#include "base/UserMessages.h"
#include "model/AppBase.h"
#include "platform/AtomicFile.h"
#include "platform/Outbox.h"
#include "tracking/ProductInfo.h"
#include "ui/appbase/AppBaseDescEditor.h"
#include "ui/appbase/AppBaseSelection.h"
#include "ui/kit/DropDownButton.h"
#include "ui/kit/ElidedItemDelegate.h"
#include "ui/kit/FormControls.h"
#include "ui/kit/FormPlacement.h"
#include "ui/kit/InfoPanel.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/SizeGripRoom.h"

namespace kairon {

namespace {

// The result Ok passes to done.
constexpr int kOk = 1;
// An attachment is kept this long for the mail program to read it.
constexpr std::chrono::hours kOutboxKeep{24 * 7};
// Shared by Export and Send, for a selection in which no item is complete.
const QString kNothingCompleteText =
    QStringLiteral("There are no completely filled descriptions selected.");

void Tell(MessageKind kind, const QString& text) {
    // Every message is captioned with the product name.
    UserMessages().Show(kind, QString::fromLatin1(kProductName), text);
}

// The default Describe hook. Its result is ignored because DescribeSelected refreshes the list
// either way.
void DescribeWithEditor(TAppBaseItem& item) {
    TfAppBaseDescEd editor({}, QApplication::activeWindow());
    editor.Execute(item);
}

// The save dialog of "Export selected...".
QString AskExportFileName(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Export to file"), QString(),
                       QStringLiteral("AppBase Export file (*.abe)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("abe"));
    // Cancelling, or accepting with no file, gives an empty name, and the caller treats that as
    // "do nothing".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

// Unset hooks get their defaults here, so the rest of the class calls host_ hooks without checking
// them.
TfAppBase::TfAppBase(TAppBase& appBase, TAppBaseHost host, QWidget* parent)
    : KDialog(parent), appBase_(appBase), host_(std::move(host)) {
    if (!host_.AskQuestion) host_.AskQuestion = TuMsg::AskQuestion;
    if (!host_.ExportFileName) host_.ExportFileName = AskExportFileName;
    if (!host_.SendMail) host_.SendMail = SendMailSilent;
    if (!host_.Describe) host_.Describe = DescribeWithEditor;
    if (host_.Outbox.isEmpty()) host_.Outbox = OutboxFolder();
    setObjectName(QStringLiteral("fAppBase"));
    setWindowTitle(QStringLiteral("AppBase editor"));
    setSizeGripEnabled(true);
    resize(593, 439);

    auto* describeSelected = new QAction(QStringLiteral("Describe current..."), this);
    auto* sendSel = new QAction(QStringLiteral("Send selected..."), this);
    auto* saveSel = new QAction(QStringLiteral("Export selected..."), this);
    // Without an address there is nowhere to send, so the action stays disabled for the window's
    // whole life.
    sendSel->setEnabled(!host_.AppsAddress.isEmpty());
    connect(describeSelected, &QAction::triggered, this, &TfAppBase::DescribeSelected);
    connect(sendSel, &QAction::triggered, this, &TfAppBase::SendSelected);
    connect(saveSel, &QAction::triggered, this, &TfAppBase::ExportSelected);

    auto* layout = new QVBoxLayout(this);
    auto* hint = MakeHintPanel(this, QStringLiteral("AppBaseEditor1"));
    hint->setObjectName(QStringLiteral("Hint1"));
    layout->addWidget(hint);
    lv_ = new QTreeWidget(this);
    lv_->setObjectName(QStringLiteral("LV"));
    lv_->setHeaderLabels({QStringLiteral("ShowAs"), QStringLiteral("Process name"),
                          QStringLiteral("Status"), QStringLiteral("Sent")});
    lv_->setRootIsDecorated(false);
    lv_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv_->header()->setStretchLastSection(false);
    lv_->setColumnWidth(1, 120);
    lv_->setColumnWidth(2, 120);
    lv_->setColumnWidth(3, 60);
    // Right-clicking the list shows exactly the actions added to it below, in that order.
    lv_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    lv_->addActions({sendSel, saveSel, separator, describeSelected});
    KeepColumnFitted(0, *lv_);
    lv_->setItemDelegate(new TElidedItemDelegate(lv_));
    // Double-clicking works on the selection, not on the clicked item, so it describes the first
    // selected row.
    connect(lv_, &QTreeWidget::itemDoubleClicked, this, &TfAppBase::DescribeSelected);
    layout->addWidget(lv_, 1);

    auto* buttons = new QHBoxLayout;
    auto* describe = new QPushButton(QStringLiteral("Describe..."), this);
    describe->setObjectName(QStringLiteral("Button2"));
    // The button triggers the action, so button, menu and double-click all reach the same slot.
    connect(describe, &QPushButton::clicked, describeSelected, &QAction::trigger);
    auto* action = new TDropDownButton(QStringLiteral("Action    "), this);
    action->setObjectName(QStringLiteral("DropDownButton1"));
    auto* menu = new QMenu(this);
    menu->addAction(sendSel);
    menu->addAction(saveSel);
    action->SetDropDownMenu(menu);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    connect(ok, &QPushButton::clicked, this, [this] { done(kOk); });
    // With autoDefault off, none of these buttons becomes the dialog's default when it takes
    // focus, so Enter does not fire Describe or Action by accident.
    for (QPushButton* button :
         {static_cast<QPushButton*>(describe), static_cast<QPushButton*>(action), ok})
        button->setAutoDefault(false);
    buttons->addWidget(describe);
    buttons->addWidget(action);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    KeepClearOfSizeGrip(*buttons, *this);

    CenterOnPrimaryScreen(*this);
}

void TfAppBase::Execute() {
    // The scope object spans the whole modal run, so configuration mode is left however exec ends.
    TConfigModeScope configMode(host_.ConfigMode);
    FillList();
    exec();
}

void TfAppBase::FillList() {
    // List rows and rows_ are rebuilt together, so row i always stands for rows_[i]. The pointers
    // point into appBase_ and hold only while its items are not added or removed.
    lv_->clear();
    rows_.clear();
    for (int i = 0; i < appBase_.Count(); ++i) {
        TAppBaseItem& item = appBase_.Items(i);
        rows_.push_back(&item);
        new QTreeWidgetItem(
            lv_, {item.ShowAs, item.ExeName,
                  item.IsDescribed() ? QStringLiteral("Ready to send") : QStringLiteral("No data"),
                  item.Sent != 0 ? QStringLiteral("Sent") : QString()});
    }
}

// Walks the rows top to bottom, so the order is list order whatever the selection order; selecting
// rows 3, 2 and 0 gives items 0, 2 and 3.
std::vector<TAppBaseItem*> TfAppBase::SelectedItems() const {
    std::vector<TAppBaseItem*> items;
    for (int i = 0; i < lv_->topLevelItemCount(); ++i)
        if (lv_->topLevelItem(i)->isSelected()) items.push_back(rows_.at(static_cast<size_t>(i)));
    return items;
}

void TfAppBase::DescribeSelected() {
    const std::vector<TAppBaseItem*> selected = SelectedItems();
    if (selected.empty()) {
        Tell(MessageKind::Information, QStringLiteral("Please select an item first"));
        return;
    }
    // Only the first selected item in list order is described; with rows 2 and 3 selected that is
    // item 2.
    host_.Describe(*selected.front());
    // Refreshes so that a changed ShowAs or a newly complete description shows in the row.
    FillList();
}

void TfAppBase::ExportSelected() {
    // WriteSelection keeps only the complete items among those passed in, and an empty Items means
    // none were complete.
    const TAppBaseSelection selection = WriteSelection(SelectedItems(), false);
    if (selection.Items.empty()) {
        Tell(MessageKind::Information, kNothingCompleteText);
        return;
    }
    // Asked only after a complete selection is known, and the question only after a file is
    // chosen; backing out at any step writes nothing.
    const QString fileName = host_.ExportFileName(this);
    if (fileName.isEmpty()) return;
    const QString text =
        QStringLiteral(
            "The following programs' descriptions will be stored in \"%1\": %2. Continue?")
            .arg(fileName, selection.NamesText());
    if (host_.AskQuestion(QStringLiteral("Question"), text, QStringLiteral("AppBaseStoreFile"),
                          false, false) != TuMsg::kAnswerYes)
        return;
    // An existing file of that name is replaced only after "Yes".
    WriteFileAtomically(fileName, selection.Bytes);
}

void TfAppBase::SendSelected() {
    // With true, the attachment's records come out marked sent: a taken send's attachment for
    // Writer matches the record with sent set to 1.
    const TAppBaseSelection selection = WriteSelection(SelectedItems(), true);
    if (selection.Items.empty()) {
        Tell(MessageKind::Information, kNothingCompleteText);
        return;
    }
    const QString text =
        QStringLiteral(
            "The following programs' descriptions will be handed to your mail program to send "
            "to the TMPR developers, as an attachment kept in \"%1\" for a week: %2. Continue?")
            .arg(QDir::toNativeSeparators(host_.Outbox), selection.NamesText());
    if (host_.AskQuestion(QStringLiteral("Question"), text, QStringLiteral("AppBaseSent"), false,
                          false) != TuMsg::kAnswerYes)
        return;
    // Written only after "Yes", so a refusal leaves no outbox folder at all. It may throw, for
    // example on an outbox that is a link, and then no mail is sent and nothing is marked.
    const QString attachment = WriteOutboxFile(
        host_.Outbox, QStringLiteral("tmp"), QStringLiteral(".abe"), selection.Bytes, kOutboxKeep);
    const std::optional<TOpenFailure> failure = host_.SendMail(
        QStringLiteral("TMPR developers"), host_.AppsAddress,
        QStringLiteral("Request: new app(s) addition"), selection.NamesText(), attachment);
    if (!failure) {
        // Sent is set only when the mail program took the message, and only on the items actually
        // in the attachment.
        for (TAppBaseItem* item : selection.Items) item->Sent = 1;
    } else {
        // Nothing was sent: the items stay unsent and nothing is left for a mail program.
        QFile::remove(attachment);
        Tell(MessageKind::Warning,
             QStringLiteral("Unable to hand your descriptions to the mail program: %1. Please set "
                            "up or check your mail program, or export your descriptions to a file "
                            "and send it to us as an email attachment to %2 manually.")
                 .arg(OpenFailureText(*failure), host_.AppsAddress));
    }
    // Runs after success and failure alike, so the Sent column matches the items.
    FillList();
}

void TfAppBase::done(int result) {
    // QDialog's reject also ends in done, so Ok, Esc and the window's close all save before
    // closing.
    SaveCollection();
    KDialog::done(result);
}

void TfAppBase::SaveCollection() {
    // Descriptions and Sent flags must not live only in memory until the program ends.
    if (!appBase_.Active()) return;
    try {
        appBase_.SaveToFile();
    } catch (const std::exception& e) {
        // A failed save is only reported; the window still closes and the edits stay in memory.
        Tell(MessageKind::Warning, QString::fromUtf8(e.what()));
    }
}

}  // namespace kairon

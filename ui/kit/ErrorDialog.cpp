/*
 * Builds the error dialog and wires it to the application's error presenter. Mailing, leaving,
 * halting and running modally all go through a TErrorDialogHost, so tests can replace them, and
 * DefaultErrorDialogHost gives the real calls. A process-wide count of live dialogs lets
 * HandleException go on only for the sole dialog, so a dialog built while another is open returns
 * without showing anything. InstallErrorDialog makes a fresh dialog for each report and returns
 * the call that clears the presenter again.
 */
#include "ui/kit/ErrorDialog.h"

#include <unistd.h>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <atomic>
#include <exception>

#include "base/EMail.h"
#include "base/SystemVersionText.h"
#include "base/UserMessages.h"
#include "tracking/HookGlobals.h"
#include "tracking/ProductInfo.h"
#include "tracking/Variables.h"
#include "ui/kit/Icons.h"

namespace kairon {

namespace {
// Raised in the constructor and lowered in the destructor, so a report that arrives while a dialog
// is still open sees 2.
std::atomic<int> gLiveDialogs{0};

constexpr int kClientWidth = 435;
constexpr int kClientHeight = 171;
}  // namespace

TErrorDialogHost DefaultErrorDialogHost() {
    TErrorDialogHost host;
    host.SendMail = &kairon::SendMail;
    host.Exit = [] { CloseApplication(TEndRequest::ByUser); };
    // exit() would run the orderly end; "Halt" promises none. The shared
    // objects go all the same, so that no hook finds a dead program's area.
    host.Halt = [] {
        try {
            RemoveSharedObjects();
        } catch (const std::exception&) {
            // The next start removes them.
        }
        // Exit code 1, and stdio buffers are not flushed.
        _exit(1);
    };
    // exec runs a nested event loop until done() is called.
    host.RunModal = [](QDialog& dialog) { return dialog.exec(); };
    return host;
}

TfErrorHandler::TfErrorHandler(TErrorDialogHost host, QWidget* parent)
    : KDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      host_(std::move(host)) {
    ++gLiveDialogs;
    setObjectName(QStringLiteral("fErrorHandler"));
    setWindowTitle(QStringLiteral("Serious program error detected"));

    auto* picture = new QLabel(this);
    picture->setPixmap(ErrorIcon().pixmap(45, 45));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    fInfo = new QPlainTextEdit(this);
    fInfo->setReadOnly(true);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(fInfo, 1);

    Button3 = new QPushButton(QStringLiteral("Halt"), this);
    Button2 = new QPushButton(QStringLiteral("Exit"), this);
    Button4 = new QPushButton(QStringLiteral("Make report"), this);
    Button1 = new QPushButton(QStringLiteral("Ignore"), this);
    auto* buttons = new QHBoxLayout;
    // Auto-default is off for each button, so Enter goes to the one default button and not to
    // whichever button has focus.
    for (QPushButton* button : {Button3, Button2, Button4, Button1}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    Button4->setDefault(true);
    // Without an address a report can go nowhere, so Ignore becomes the default instead.
    if (host_.BugAddress.isEmpty()) {
        Button4->setEnabled(false);
        Button4->setDefault(false);
        Button1->setDefault(true);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(kClientWidth, kClientHeight);

    // Ignore ends the dialog with kIgnoreResult, the same result reject gives.
    connect(Button1, &QPushButton::clicked, this, [this] { done(kIgnoreResult); });
    connect(Button2, &QPushButton::clicked, this, &TfErrorHandler::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfErrorHandler::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TfErrorHandler::Button4Click);
}

TfErrorHandler::~TfErrorHandler() { --gLiveDialogs; }

int TfErrorHandler::LiveCount() { return gLiveDialogs; }

// Escape and the close button count as Ignore.
void TfErrorHandler::reject() { done(kIgnoreResult); }

void TfErrorHandler::HandleException(const TErrorReport& report) {
    // Held across the whole handling, including the modal run, and released when the function
    // returns by either path.
    const TConfigModeScope configMode(host_.ConfigMode);
    // A second dialog, built while another is open, makes the count 2 and stops here before
    // touching its widgets.
    if (LiveCount() != 1) return;
    fInfo->setPlainText(
        QStringLiteral("Error %1 with message \"%2\"").arg(report.ClassName, report.Message));
    // A report that is not serious becomes a warning box, and the dialog is never shown.
    if (!report.Serious) {
        UserMessages().Show(MessageKind::Warning, QString::fromUtf8(kProductName), report.Message);
        return;
    }
    (Button4->isEnabled() ? Button4 : Button1)->setFocus();
    QApplication::beep();
    host_.RunModal(*this);
}

void TfErrorHandler::Button2Click() {
    host_.Exit();
    // Rejected ends this dialog's own loop after the orderly end has begun.
    done(QDialog::Rejected);
}

void TfErrorHandler::Button3Click() { host_.Halt(); }

QString TfErrorHandler::BugReportText(const QString& info) {
    return QStringLiteral("Hello TMPR developers, \n\n") + QStringLiteral("  I'm using ") +
           GetVersionTitle() + QStringLiteral("\n  under ") + GetWindowsVersionText() +
           QStringLiteral("\n  and would like to report a bug\n\n  The bug description:\n    ") +
           info +
           QStringLiteral("\n\n  Steps to reproduce the bug:\n\n    < please put steps here >\n\n");
}

QString TfErrorHandler::BugReportShortText() {
    return QStringLiteral("  <bug description>\n===============\n  I'm using ") +
           GetVersionTitle() + QStringLiteral("\n  under ") + GetWindowsVersionText() +
           QStringLiteral("\n");
}

void TfErrorHandler::Button4Click() {
    const TConfigModeScope configMode(host_.ConfigMode);
    // The configuration mode is held only during the mail call, and the dialog stays open
    // afterwards.
    host_.SendMail(QStringLiteral("TMPR Developers"), host_.BugAddress,
                   QStringLiteral("TMPR - bug report"), BugReportText(fInfo->toPlainText()),
                   BugReportShortText(), true);
}

std::function<void()> InstallErrorDialog(TErrorDialogHost host) {
    SetErrorPresenter([host = std::move(host)](const TErrorReport& report) {
        // A fresh dialog on the stack for each report, so it is destroyed and the count lowered
        // when the handling returns.
        TfErrorHandler dialog(host);
        dialog.HandleException(report);
    });
    // The remover clears the presenter with an empty function, which drops the captured host.
    return [] { SetErrorPresenter({}); };
}

}  // namespace kairon

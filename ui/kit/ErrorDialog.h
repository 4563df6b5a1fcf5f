#pragma once
// "Serious program error detected": the dialog of an exception that means a
// programming fault, with the choice to ignore it, leave the program in
// order, end it at once, or compose a bug report mail. Other exceptions get
// a plain warning box. The application's error handler hands every report
// here (InstallErrorDialog). Interface thread only.
#include <QString>
#include <functional>

#include "tracking/AppErrorHandler.h"
#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/Forms.h"

class QPlainTextEdit;
class QPushButton;

namespace kairon {

// What would block a test or end the run, with the real calls as defaults.
struct TErrorDialogHost {
    // The controller's configuration mode, held while a report is handled.
    TConfigModeHooks ConfigMode;
    // Where bug reports go; empty disables "Make report".
    QString BugAddress;
    std::function<bool(const QString& name, const QString& address, const QString& subject,
                       const QString& body, const QString& mailtoBody, bool showError)>
        SendMail;
    // "Exit": the orderly end, which also ends every nested modal loop.
    std::function<void()> Exit;
    // "Halt": the end at once, without saving; only the shared objects are
    // removed.
    std::function<void()> Halt;
    // Shows the modal dialog and returns its result.
    std::function<int(QDialog&)> RunModal;
};
TErrorDialogHost DefaultErrorDialogHost();

class TfErrorHandler final : public KDialog {
    Q_OBJECT
public:
    static constexpr int kIgnoreResult = 5;

    explicit TfErrorHandler(TErrorDialogHost host, QWidget* parent = nullptr);
    ~TfErrorHandler() override;

    // The live dialogs of the program.
    static int LiveCount();

    void HandleException(const TErrorReport& report);

    // The mail "Make report" composes, and its short form for a mailto link.
    static QString BugReportText(const QString& info);
    static QString BugReportShortText();

    QPlainTextEdit* fInfo;
    QPushButton* Button1;  // Ignore
    QPushButton* Button2;  // Exit
    QPushButton* Button3;  // Halt
    QPushButton* Button4;  // Make report

protected:
    void reject() override;

private:
    void Button2Click();
    void Button3Click();
    void Button4Click();

    TErrorDialogHost host_;
};

// Hands every report of the installed error handler to a dialog with Host
// until the returned call is made, which removes it again.
[[nodiscard]] std::function<void()> InstallErrorDialog(TErrorDialogHost host);

}  // namespace kairon

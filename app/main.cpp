// The main program: one instance per user, its globals made in a fixed order,
// the event loop, and the orderly end.
//
// Exit codes: 0 after an orderly end that saved everything, also when the
// display went away (the end of the user's session) or a second instance was
// refused; 1 after a fatal start-up error (nothing is written then); 2 after
// an orderly end in which something could not be saved (the user was told).
// A crash ends with 128 + the signal number (see CrashReport).
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <clocale>
#include <csignal>
#include <exception>
#include <memory>
#include <optional>

#include "app/ProgramAutomation.h"
#include "app/ProgramWindows.h"
#include "base/FatalError.h"
#include "base/FileMessages.h"
#include "base/UserMessages.h"
#include "platform/CrashReport.h"
#include "platform/OrderlyEnd.h"
#include "platform/TerminationSignals.h"
#include "platform/ipc/FileInstanceLock.h"
#include "tracking/HookGlobals.h"
#include "tracking/ProductInfo.h"
#include "tracking/ProgramTracking.h"
#include "tracking/Variables.h"
#include "ui/controller/PurgeWaitWindow.h"
#include "ui/dialogs/ReadMe.h"
#include "ui/kit/KaironApplication.h"
#include "ui/kit/MessageBoxMessages.h"

namespace kairon {
namespace {

constexpr int kExitSaved = 0;
constexpr int kExitStartupFailed = 1;
constexpr int kExitNotSaved = 2;

// Messages go to boxes, or to the file named by KAIRON_MESSAGE_LOG when the
// program runs unattended.
std::unique_ptr<IUserMessages> MakeMessageSink() {
    const QString log = qEnvironmentVariable("KAIRON_MESSAGE_LOG");
    if (!log.isEmpty()) return std::make_unique<FileMessages>(log);
    return std::make_unique<MessageBoxMessages>();
}

int ShowFatalStartupError(const QString& text) {
    UserMessages().Show(MessageKind::Error, QString::fromUtf8(kProductName), text);
    return kExitStartupFailed;
}

// The sink of an end that nobody at the display chose: nothing may wait on
// an answer, so every message goes to standard error, and to the message log
// when the program keeps one.
class UnattendedEndMessages final : public IUserMessages {
public:
    // The run's own sink; its messages are kept unless it shows boxes.
    void Keep(IUserMessages& runSink) {
        log_ = dynamic_cast<MessageBoxMessages*>(&runSink) ? nullptr : &runSink;
    }
    void Show(MessageKind kind, const QString& caption, const QString& text) override {
        StandardErrorMessages().Show(kind, caption, text);
        if (log_) log_->Show(kind, caption, text);
    }

private:
    IUserMessages* log_ = nullptr;
};

// Lives as long as the process: the sink stays installed after the end.
UnattendedEndMessages UnattendedEnd;

void TellNobodyAtTheDisplay() {
    if (&UserMessages() == &UnattendedEnd) return;
    UnattendedEnd.Keep(UserMessages());
    SetUserMessages(&UnattendedEnd);
}

// The one end of every run that got past start-up. Only an end the user
// chose shows its failures in boxes.
int EndRun() {
    if (!EndChosenByUser()) TellNobodyAtTheDisplay();
    // Clients lose the log before the loader frees it.
    StopProgramAutomation();
    bool allSaved = FinalizeVariables();
    try {
        RemoveSharedObjects();
    } catch (const std::exception& e) {
        UserMessages().Show(MessageKind::Error, QString::fromUtf8(kProductName),
                            QString::fromUtf8(e.what()));
        allSaved = false;
    }
    return allSaved ? kExitSaved : kExitNotSaved;
}

// The end inside exit(): the event loop was abandoned, most likely because
// the display is gone, so no window may open.
int EndRunInExit() {
    TellNobodyAtTheDisplay();
    return EndRun();
}

int PrimaryScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

// The program's own number and date formats, whatever the user's locale.
void FixFormats() {
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
}

// A failed start leaves no shared objects behind for the hook of another
// program to find.
int FailStartup(int code) {
    try {
        RemoveSharedObjects();
    } catch (const std::exception&) {
        // The next start removes them.
    }
    return code;
}

// The command line as QCoreApplication::arguments gives it, before the
// application exists.
QStringList CommandLine(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return args;
}

int RefuseSecondInstance() {
    UserMessages().Show(MessageKind::Information, QString::fromUtf8(kProductName),
                        QStringLiteral("Tempiro Desk Chronicle is already running."));
    return 0;
}

int Run(int argc, char** argv) {
    // A write over the file-size limit then fails with EFBIG and takes the
    // path of every failed save instead of killing the process mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::unique_ptr<IUserMessages> messages = MakeMessageSink();
    const ScopedUserMessages installedMessages(*messages);

    if (const std::optional<int> code = HandleProgramRegistration(CommandLine(argc, argv)))
        return *code;

    // Decided before the display is opened: a refused start whose message
    // goes to the message log ends without waiting on anything, the X
    // server (whose every answer the application's start waits for without
    // a limit) included. Only a box needs the display.
    FileInstanceLock instanceLock;
    const LockResult lock = instanceLock.Acquire();
    const bool showsBoxes = dynamic_cast<MessageBoxMessages*>(messages.get()) != nullptr;
    if (lock.outcome == LockOutcome::HeldByAnotherProcess && !showsBoxes)
        return RefuseSecondInstance();
    KaironApplication app(argc, argv);
    if (lock.outcome == LockOutcome::HeldByAnotherProcess) return RefuseSecondInstance();
    if (lock.outcome == LockOutcome::Failed)
        return ShowFatalStartupError(QString::fromStdString(lock.error));
    const ProgramAutomationScope automation;
    StartProgramAutomation(QCoreApplication::arguments());

    FixFormats();

    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received,
                     [] { CloseApplication(TEndRequest::Unattended); });
    // The start-up project may already be purged.
    SetPurgeWindowHandler(ShowPurgeWaitWindow);
    // After a failed start nothing is saved: what was read may be incomplete.
    try {
        OpenCommonArea();
        InitVariables({QCoreApplication::arguments(), QCoreApplication::applicationDirPath(),
                       PrimaryScreenWidth});
        InstallCrashReport(ProgramFolder + "crash-report.txt", SharedObjectPaths());
    } catch (const EFatalError&) {
        return FailStartup(kExitStartupFailed);  // the user has been told
    } catch (const std::exception& e) {
        return FailStartup(ShowFatalStartupError(QString::fromUtf8(e.what())));
    }

    RunOrderlyEndAtExit(EndRunInExit, kExitNotSaved);
    if (!IsApplicationClosing()) {
        TfReadMe readMe([](QDialog& shown) {
            RefuseExportsWhileStartWaitsOn(shown.windowTitle());
            return shown.exec();
        });
        // A termination signal ends its loop; the run then goes to the orderly end.
        QObject::connect(&terminationSignals, &TerminationSignals::received, &readMe,
                         &QDialog::reject);
        readMe.Execute();
    }
    // Freed after the orderly end, which ends the activity threads.
    ProgramWindows windows;
    ProvideExportDialog(windows.DataMod(), windows.ConfigModeHooks());
    // A close requested during start-up ends the run before the loop starts.
    if (!IsApplicationClosing()) app.exec();
    windows.StopTimers();
    return RunOrderlyEnd(EndRun);
}

}  // namespace
}  // namespace kairon

int main(int argc, char** argv) {
    try {
        return kairon::Run(argc, argv);
    } catch (const std::exception& e) {
        kairon::UserMessages().Show(kairon::MessageKind::Error,
                                    QString::fromUtf8(kairon::kProductName),
                                    QString::fromUtf8(e.what()));
        return kairon::kExitStartupFailed;
    }
}

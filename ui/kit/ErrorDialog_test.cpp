/*
 * Tests share one application that is made once. They raise exceptions from inside posted events
 * and replace RunModal so that no dialog blocks. The routing tests check which exceptions open the
 * dialog and which a warning, that nothing is shown inside the failing event, that a second fault
 * while a dialog is open only reaches standard error, and that reports made during closing go to
 * the message sink. The dialog tests check Exit and Make report, and death tests check that Halt
 * ends the process without the orderly end and removes the shared objects.
 */
#include "ui/kit/ErrorDialog.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Assert.h"
#include "base/SystemVersionText.h"
#include "base/testing/RecordingUserMessages.h"
#include "model/Log.h"
#include "platform/OrderlyEnd.h"
#include "platform/testing/PollUntil.h"
#include "tracking/HookGlobals.h"
#include "tracking/ProductInfo.h"
#include "tracking/Variables.h"
#include "ui/kit/KaironApplication.h"

namespace kairon {
namespace {

KaironApplication& App() {
    static int argc = 1;
    static char name[] = "kairon_test";
    static char* argv[] = {name, nullptr};
    // Made on the first call and never deleted, so every test shares it. argc and argv are static
    // because the application keeps referring to them.
    static auto* app = new KaironApplication(argc, argv);  // never destroyed
    return *app;
}

// Throws what it is given from inside an event dispatch.
class Thrower : public QObject {
public:
    std::function<void()> raise;
    bool event(QEvent* e) override {
        // Throws only on QEvent::User, so the exception escapes from inside event dispatch while
        // other events pass untouched.
        if (e->type() == QEvent::User) raise();
        return QObject::event(e);
    }
};

void ThrowInEventLoop(Thrower& thrower, std::function<void()> raise) {
    thrower.raise = std::move(raise);
    // Posted, so the throw happens only when the event loop next processes events.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
}

struct RoutingCase {
    const char* name;
    std::function<void()> raise;
    bool dialog;
    QString info;  // fInfo, or the box's text
};

TEST(ErrorRouting, EachKindOfExceptionTakesItsRoute) {
    App();
    // Logic errors, bad_alloc and non-standard throws are serious and open the dialog, a thrown
    // int being named EUnknownException. Assertions, module errors and runtime errors become a
    // warning.
    const std::vector<RoutingCase> cases = {
        {"logic_error", [] { throw std::logic_error("x"); }, true,
         "Error std::logic_error with message \"x\""},
        {"bad_alloc", [] { throw std::bad_alloc(); }, true,
         "Error std::bad_alloc with message \"std::bad_alloc\""},
        {"int", [] { throw 7; }, true,
         "Error kairon::EUnknownException with message \"Unknown exception\""},
        {"assertion", [] { KAIRON_ASSERT(false, "broken"); }, false, ""},
        {"module error", [] { throw ELog("log damaged"); }, false, "log damaged"},
        {"runtime_error", [] { throw std::runtime_error("disk full"); }, false, "disk full"},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts clean: the closing flag is cleared, and it gets a fresh recorder, a
        // fresh handler and its own installed dialog.
        ApplicationClosing = false;
        RecordingUserMessages messages;
        TAppErrorHandler handler;
        QString shownInfo;
        bool shownDialog = false;
        TErrorDialogHost host = DefaultErrorDialogHost();
        // Records what would be shown instead of blocking, and returns the Ignore result at once.
        host.RunModal = [&](QDialog& d) {
            shownDialog = true;
            shownInfo = static_cast<TfErrorHandler&>(d).fInfo->toPlainText();
            return TfErrorHandler::kIgnoreResult;
        };
        const auto remove = InstallErrorDialog(host);
        Thrower thrower;
        ThrowInEventLoop(thrower, c.raise);
        // Waits for either outcome, so a case that takes the wrong route fails the checks below
        // and does not time out.
        ASSERT_TRUE(PollUntil([&] { return shownDialog || !messages.messages.isEmpty(); }));
        EXPECT_EQ(shownDialog, c.dialog);
        if (c.dialog) {
            EXPECT_EQ(shownInfo, c.info);
            EXPECT_TRUE(messages.messages.isEmpty());
        } else {
            ASSERT_EQ(messages.messages.size(), 1);
            EXPECT_EQ(messages.messages[0].kind, MessageKind::Warning);
            // The assertion case leaves its text unchecked by giving an empty info.
            if (!c.info.isEmpty()) {
                EXPECT_EQ(messages.messages[0].text, c.info);
            }
        }
        // Clears the presenter before the next case installs its own.
        remove();
    }
}

TEST(ErrorRouting, NothingOpensInsideTheFailingEvent) {
    App();
    ApplicationClosing = false;
    RecordingUserMessages messages;
    TAppErrorHandler handler;
    Thrower thrower;
    thrower.raise = [] { throw std::runtime_error("late"); };
    QEvent event(QEvent::User);
    // Sent, not posted, so the throw happens inside this call, and the warning still comes only
    // later, once events are processed.
    QCoreApplication::sendEvent(&thrower, &event);
    EXPECT_TRUE(messages.messages.isEmpty());
    ASSERT_TRUE(PollUntil([&] { return !messages.messages.isEmpty(); }));
}

TEST(ErrorRouting, ASecondExceptionWhileOneIsOpenShowsNothingButReachesStandardError) {
    App();
    ApplicationClosing = false;
    RecordingUserMessages messages;
    TAppErrorHandler handler;
    Thrower thrower;
    int dialogs = 0;
    TErrorDialogHost host = DefaultErrorDialogHost();
    // While the first dialog is open, a second fault is posted, and a 50 ms loop lets it be
    // handled while the live count is 2.
    host.RunModal = [&](QDialog&) {
        ++dialogs;
        // A fault while the dialog is open, and one more after it.
        ThrowInEventLoop(thrower, [] { throw std::logic_error("second"); });
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        return TfErrorHandler::kIgnoreResult;
    };
    const auto remove = InstallErrorDialog(host);
    // Captures from before the first throw until the settle loop ends, so the second report's text
    // is caught.
    testing::internal::CaptureStderr();
    ThrowInEventLoop(thrower, [] { throw std::logic_error("first"); });
    ASSERT_TRUE(PollUntil([&] { return dialogs == 1; }));
    QEventLoop settle;
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();
    const std::string err = testing::internal::GetCapturedStderr();
    // One dialog and no warning, yet the second fault's text still reached standard error.
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_NE(err.find("Error std::logic_error with message \"second\""), std::string::npos) << err;
    remove();
}

TEST(ErrorRouting, OnceClosingTheReportGoesToTheMessageSink) {
    App();
    RecordingUserMessages messages;
    TAppErrorHandler handler;
    bool shown = false;
    TErrorDialogHost host = DefaultErrorDialogHost();
    // Sets shown and returns it, which converts to 1.
    host.RunModal = [&](QDialog&) { return shown = true; };
    const auto remove = InstallErrorDialog(host);
    // Set before the fault, so the handler finds the application closing when it routes the
    // report.
    ApplicationClosing = true;
    Thrower thrower;
    ThrowInEventLoop(thrower, [] { throw std::logic_error("late fault"); });
    ASSERT_TRUE(PollUntil([&] { return !messages.messages.isEmpty(); }));
    EXPECT_FALSE(shown);
    EXPECT_EQ(messages.messages[0].text, "late fault");
    ApplicationClosing = false;
    remove();
}

TEST(ErrorDialog, ExitSetsTheClosingFlagAndEndsARunningNestedLoop) {
    KaironApplication& app = App();
    ApplicationClosing = false;
    TErrorDialogHost host = DefaultErrorDialogHost();
    bool nestedEnded = false;
    // The dialog runs inside the application's own loop, and Exit has to end both loops.
    QTimer::singleShot(0, [&] {
        TfErrorHandler dialog(host);
        // Clicks Exit once the dialog's loop is running.
        QTimer::singleShot(0, &dialog, [&] { dialog.Button2->click(); });
        dialog.exec();
        nestedEnded = true;
    });
    // If the loops have not ended within five seconds, the code is 3 and the test fails; a clean
    // Exit gives 0.
    QTimer::singleShot(5000, &app, [&] { app.exit(3); });  // the deadline
    const int code = app.exec();
    EXPECT_TRUE(nestedEnded);
    EXPECT_TRUE(IsApplicationClosing());
    EXPECT_EQ(code, 0);
    ApplicationClosing = false;
}

TEST(ErrorDialog, MakeReportComposesTheMailAndTheDialogStaysOpen) {
    App();
    struct Sent {
        QString name, address, subject, body, mailtoBody;
        bool showError = false;
    };
    std::vector<Sent> sent;
    int configMode = 0;
    TErrorDialogHost host = DefaultErrorDialogHost();
    host.BugAddress = "bugs@example.org";
    // Enter and leave hooks count the mode depth, so it should be 1 during sending and 0
    // afterwards.
    host.ConfigMode = {[&] { ++configMode; }, [&] { --configMode; }};
    int modeDuringSend = 0;
    host.SendMail = [&](const QString& n, const QString& a, const QString& s, const QString& b,
                        const QString& m, bool e) {
        modeDuringSend = configMode;
        sent.push_back({n, a, s, b, m, e});
        return true;
    };
    TfErrorHandler dialog(host);
    dialog.fInfo->setPlainText("Error std::logic_error with message \"x\"");
    dialog.show();
    // Shown but not run modally, so the click's effects can be checked right after it.
    dialog.Button4->click();

    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "TMPR Developers");
    EXPECT_EQ(sent[0].address, "bugs@example.org");
    EXPECT_EQ(sent[0].subject, "TMPR - bug report");
    EXPECT_TRUE(sent[0].showError);
    const QString title = GetVersionTitle();
    const QString system = GetWindowsVersionText();
    EXPECT_EQ(sent[0].body,
              "Hello TMPR developers, \n"
              "\n"
              "  I'm using " +
                  title +
                  "\n"
                  "  under " +
                  system +
                  "\n"
                  "  and would like to report a bug\n"
                  "\n"
                  "  The bug description:\n"
                  "    Error std::logic_error with message \"x\"\n"
                  "\n"
                  "  Steps to reproduce the bug:\n"
                  "\n"
                  "    < please put steps here >\n"
                  "\n");
    EXPECT_EQ(sent[0].mailtoBody, "  <bug description>\n===============\n  I'm using " + title +
                                      "\n  under " + system + "\n");
    EXPECT_EQ(modeDuringSend, 1);
    EXPECT_EQ(configMode, 0);
    EXPECT_TRUE(dialog.isVisible());
}

std::string gMarker;
// Leaves a file behind only if the orderly end runs.
int WriteMarker() {
    if (FILE* f = std::fopen(gMarker.c_str(), "w")) std::fclose(f);
    return 0;
}

TEST(ErrorDialogDeathTest, HaltEndsAtOnceWithoutTheOrderlyEnd) {
    // The threadsafe style starts the test binary again for the child instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string marker = ::testing::TempDir() + "orderly-end-ran";
    std::remove(marker.c_str());
    // The child registers WriteMarker with the orderly end and clicks Halt. It must exit with code
    // 1.
    EXPECT_EXIT(
        {
            App();
            gMarker = marker;
            RunOrderlyEndAtExit(WriteMarker, 2);
            TfErrorHandler dialog(DefaultErrorDialogHost());
            dialog.Button3->click();
            std::exit(0);  // not reached: Halt ends first
        },
        ::testing::ExitedWithCode(1), "");
    // No marker, so the orderly end never ran in the child.
    EXPECT_NE(access(marker.c_str(), F_OK), 0);
}

TEST(ErrorDialogDeathTest, HaltRemovesTheSharedObjects) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Objects of this run's own; the dying child runs this test again and
    // keeps the namespace it inherited.
    const bool ownNamespace = std::getenv("KAIRON_IPC_NAMESPACE") == nullptr;
    const std::string nameSpace = "error-dialog-halt-" + std::to_string(getpid());
    // The pid makes the name unique to this run. The child inherits the variable, so the paths
    // computed below are the ones it creates.
    if (ownNamespace) ASSERT_EQ(setenv("KAIRON_IPC_NAMESPACE", nameSpace.c_str(), 1), 0);
    // Unsets the variable on leaving, and only if this process set it.
    const auto unset = qScopeGuard([ownNamespace] {
        if (ownNamespace) unsetenv("KAIRON_IPC_NAMESPACE");
    });
    const std::vector<std::string> paths = SharedObjectPaths();
    // Code 3 would mean the area was never made, and then removal could not be told from absence.
    EXPECT_EXIT(
        {
            App();
            OpenCommonArea();
            if (access(paths.front().c_str(), F_OK) != 0) std::exit(3);  // no area made
            TfErrorHandler dialog(DefaultErrorDialogHost());
            dialog.Button3->click();
            std::exit(0);  // not reached: Halt ends first
        },
        ::testing::ExitedWithCode(1), "");
    // Every path must be gone. unlink removes any that remain, so a failure leaves nothing behind
    // for the next run.
    for (const std::string& path : paths) {
        EXPECT_NE(access(path.c_str(), F_OK), 0) << path;
        unlink(path.c_str());
    }
}

}  // namespace
}  // namespace kairon

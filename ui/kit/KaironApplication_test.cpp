#include "ui/kit/KaironApplication.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QEventLoop>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "base/testing/RecordingUserMessages.h"
#include "platform/testing/PollUntil.h"
#include "tracking/AppErrorHandler.h"
#include "tracking/Variables.h"

namespace kairon {
namespace {

class ThrowingObject : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("disk full");
        return QObject::event(e);
    }
};

// One application object for all tests, gone before static destruction
// begins: Qt's own globals may not outlive it.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<KaironApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }
    KaironApplication& App() { return *app_; }

private:
    int argc_ = 1;
    char name_[12] = "kairon_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<KaironApplication> app_;
};

auto* const gEnvironment = static_cast<ApplicationEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment));

KaironApplication& App() { return gEnvironment->App(); }

TEST(KaironApplication, ExceptionInTheEventLoopGoesToTheErrorHandlerAndTheLoopGoesOn) {
    KaironApplication& app = App();
    RecordingUserMessages messages;
    TAppErrorHandler handler;
    ThrowingObject object;

    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    bool loopWentOn = false;
    QTimer::singleShot(0, [&] {
        loopWentOn = true;
        // The box opens one loop turn after the failing event.
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    app.exec();

    EXPECT_TRUE(loopWentOn);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(messages.messages[0].caption, "Tempiro Desk Chronicle");
    EXPECT_EQ(messages.messages[0].text, "disk full");
}

// Qt hides a short tooltip after 10 seconds unless told otherwise.
constexpr int kQtDefaultToolTipMs = 10000;

void RunEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window system activates a shown window a moment later, and an
// activation hides every tooltip.
bool WaitUntilActive(QWidget& window) {
    return PollUntil([&] { return QApplication::activeWindow() == &window; });
}

TEST(KaironApplication, ATooltipFoundThroughTheParentStaysUpForTheLongPause) {
    App();
    QWidget parent;
    parent.setToolTip("parent hint");
    parent.resize(200, 100);
    QWidget child(&parent);
    child.setGeometry(10, 10, 50, 50);
    QWidget chosen(&parent);  // a duration chosen on purpose is kept
    chosen.setToolTipDuration(500);
    parent.show();
    parent.activateWindow();
    ASSERT_TRUE(WaitUntilActive(parent));

    // The child has no tooltip of its own: the event goes on to the parent.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), child.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&child, &help);
    ASSERT_TRUE(QToolTip::isVisible());
    ASSERT_EQ(QToolTip::text(), "parent hint");

    RunEventLoopFor(kQtDefaultToolTipMs + 500);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(chosen.toolTipDuration(), 500);
    QToolTip::hideText();
}

TEST(KaironApplication, AQuitRequestSetsTheClosingFlag) {
    KaironApplication& app = App();
    ApplicationClosing = false;
    // As the session manager asks at the end of the user's session.
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(&app, &quit);
    EXPECT_TRUE(IsApplicationClosing());
}

TEST(KaironApplication, ClosingTheLastWindowLeavesTheProgramRunning) {
    ApplicationClosing = false;
    QDialog dialog;
    dialog.show();
    bool stillRunning = false;
    QMetaObject::invokeMethod(
        &App(),
        [&] {
            dialog.close();
            // Runs after whatever the close posted.
            QMetaObject::invokeMethod(
                &App(),
                [&] {
                    stillRunning = true;
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    App().exec();
    EXPECT_TRUE(stillRunning);
    EXPECT_FALSE(IsApplicationClosing());
}

}  // namespace
}  // namespace kairon

/*
 * Checks that an exception thrown by an event handler reaches the user message sink as one warning
 * and that the event loop keeps dispatching afterwards.
 */
#include "ui/KaironApplication.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

#include "base/testing/RecordingUserMessages.h"
#include "tracking/AppErrorHandler.h"

namespace kairon {
namespace {

class ThrowingObject : public QObject {
public:
    bool event(QEvent* e) override {
        // Only the User event throws, so the object's other events, such as its destruction, pass
        // through normally.
        if (e->type() == QEvent::User) throw std::runtime_error("disk full");
        return QObject::event(e);
    }
};

// One application object serves the whole test binary; argc and argv are static because
// QApplication needs them valid for its lifetime.
KaironApplication& App() {
    static int argc = 1;
    static char name[] = "kairon_test";
    static char* argv[] = {name, nullptr};
    static KaironApplication app(argc, argv);
    return app;
}

TEST(KaironApplication, ExceptionInTheEventLoopGoesToTheErrorHandlerAndTheLoopGoesOn) {
    KaironApplication& app = App();
    RecordingUserMessages messages;
    TAppErrorHandler handler;
    ThrowingObject object;

    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    bool loopWentOn = false;
    // The throwing event and this zero-delay timer are both dispatched inside exec; the timer
    // setting loopWentOn and quitting shows the exception didn't end the loop.
    QTimer::singleShot(0, [&] {
        loopWentOn = true;
        app.quit();
    });
    app.exec();

    EXPECT_TRUE(loopWentOn);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(messages.messages[0].caption, "Tempiro Desk Chronicle");
    // The message text is the exception's what() text unchanged.
    EXPECT_EQ(messages.messages[0].text, "disk full");
}

}  // namespace
}  // namespace kairon

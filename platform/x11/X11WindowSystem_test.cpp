// Runs on its own virtual display with a window manager (openbox), against
// windows of the kairon_testwindow program.
#include "platform/x11/X11WindowSystem.h"

#include "platform/testing/PollUntil.h"
#include "platform/testing/TestWindowProcess.h"
#include "platform/testing/WarpPointer.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace kairon {
namespace {

// Runs a desktop tool (xdotool, xset, xmodmap); true when it succeeded.
bool RunTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

bool Activate(WindowId window) {
    return RunTool(QStringLiteral("xdotool"),
                   {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                    QString::number(window)});
}

qsizetype IndexOf(const std::vector<WindowId>& windows, WindowId window) {
    const auto it = std::find(windows.begin(), windows.end(), window);
    return it == windows.end() ? -1 : it - windows.begin();
}

class X11WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        x11_ = X11WindowSystem::Open();
        ASSERT_NE(x11_, nullptr) << "no X display";
    }
    std::unique_ptr<X11WindowSystem> x11_;
};

TEST_F(X11WindowSystemTest, OpeningAMissingDisplayGivesNothing) {
    EXPECT_EQ(X11WindowSystem::Open(":4711"), nullptr);
}

struct PropertiesCase {
    const char* name;
    QStringList arguments;
    QString expectedClass;
    QString expectedCaption;
};

class X11WindowPropertiesTest : public X11WindowSystemTest,
                                public ::testing::WithParamInterface<PropertiesCase> {};

TEST_P(X11WindowPropertiesTest, ClassCaptionAndProcess) {
    const PropertiesCase& c = GetParam();
    TestWindowProcess program;
    ASSERT_TRUE(program.Start(c.arguments)) << program.ErrorText().toStdString();
    ASSERT_EQ(program.Windows().size(), 1u);
    const WindowId window = program.Windows().front();

    EXPECT_EQ(x11_->WindowClass(window), c.expectedClass);
    EXPECT_EQ(x11_->WindowCaption(window), c.expectedCaption);
    // The server knows the owner, whatever _NET_WM_PID claims.
    EXPECT_EQ(x11_->WindowProcessId(window), program.ProcessId());
}

const QString kNonAsciiTitle = QString::fromUtf8("Grüße – 日本語 ✓");
// 1023 ASCII bytes, then three-byte characters: 1024 bytes would end inside one.
const QString kLongTitle = QString(1023, u'a') + QString::fromUtf8("€€");

INSTANTIATE_TEST_SUITE_P(
    Windows, X11WindowPropertiesTest,
    ::testing::Values(
        PropertiesCase{"NonAsciiTitle",
                       {"--instance", "kinstance", "--class", "KClass", "--title", kNonAsciiTitle},
                       "KClass", kNonAsciiTitle},
        PropertiesCase{"EmptyClassHalfGivesInstance",
                       {"--instance", "onlyinstance", "--class", "", "--title", "t"},
                       "onlyinstance", "t"},
        PropertiesCase{"WmNameAsLatin1String",
                       {"--no-net-wm-name", "--title", QString::fromUtf8("Grüße")},
                       "KaironTestWindow", QString::fromUtf8("Grüße")},
        PropertiesCase{"WmNameAsUtf8String",
                       {"--no-net-wm-name", "--title", QString::fromUtf8("日本語")},
                       "KaironTestWindow", QString::fromUtf8("日本語")},
        PropertiesCase{"LongTitleCutOnCharacterBoundary",
                       {"--title", kLongTitle}, "KaironTestWindow", QString(1023, u'a')},
        PropertiesCase{"WrongNetWmPid", {"--pid", "1", "--title", "liar"},
                       "KaironTestWindow", "liar"},
        PropertiesCase{"NoNetWmPid", {"--pid", "none", "--title", "quiet"},
                       "KaironTestWindow", "quiet"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(X11WindowSystemTest, ForegroundFollowsActivationAndLeadsTheStackingOrder) {
    TestWindowProcess program;
    ASSERT_TRUE(program.Start({"--count", "2"})) << program.ErrorText().toStdString();
    const WindowId first = program.Windows()[0];
    const WindowId second = program.Windows()[1];

    for (const auto& order : {std::pair{first, second}, std::pair{second, first}}) {
        const WindowId front = order.first;
        const WindowId behind = order.second;
        ASSERT_TRUE(Activate(front));
        // The manager names the window it focused and raised on mapping a
        // new one when the focus arrives, which may be after the activation
        // was seen: both may flip back once before the activation settles.
        PollUntil([&] {
            const std::vector<WindowId> windows = x11_->TopLevelWindows();
            return x11_->ForegroundWindow() == front &&
                   IndexOf(windows, front) < IndexOf(windows, behind);
        });
        EXPECT_EQ(x11_->ForegroundWindow(), front);
        const std::vector<WindowId> windows = x11_->TopLevelWindows();
        ASSERT_GE(IndexOf(windows, front), 0);
        EXPECT_LT(IndexOf(windows, front), IndexOf(windows, behind));
    }
}

// The window manager's _NET_ACTIVE_WINDOW, 0 when it names none.
WindowId ManagersActiveWindow() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-root", "_NET_ACTIVE_WINDOW"});
    if (!xprop.waitForFinished(10000)) return 0;
    const QByteArray out = xprop.readAllStandardOutput();
    const qsizetype id = out.indexOf("# ");
    return id < 0 ? 0 : static_cast<WindowId>(out.mid(id + 2).trimmed().toULongLong(nullptr, 16));
}

// Nobody works in the window manager's own window, which has the focus
// when no client has it (after a start, after the window in front closed),
// or in a desktop window: neither is ever the window in front, whether
// changes are followed or asked for each time.
TEST_F(X11WindowSystemTest, NoWindowOfTheDesktopItselfIsInFront) {
    for (const bool following : {false, true}) {
        SCOPED_TRACE(following ? "following changes" : "asking each time");
        std::unique_ptr<X11WindowSystem> x11 = X11WindowSystem::Open();
        ASSERT_NE(x11, nullptr);
        if (following) x11->FollowChanges();
        {
            TestWindowProcess client;
            ASSERT_TRUE(client.Start({"--title", "client"})) << client.ErrorText().toStdString();
            const WindowId window = client.Windows().front();
            ASSERT_TRUE(Activate(window));
            ASSERT_TRUE(PollUntil([&] { return x11->ForegroundWindow() == window; }));
        }
        const auto inFront = [&] {
            const WindowId window = x11->ForegroundWindow();
            return std::to_string(window) + " \"" + x11->WindowCaption(window).toStdString() + "\"";
        };
        // The manager may go on naming the client that is gone.
        EXPECT_TRUE(PollUntil([&] { return x11->ForegroundWindow() == 0; }))
            << "in front once the client closed: " << inFront();
        // As after a start: the manager names no active window, and the
        // focus is on its own.
        ASSERT_TRUE(RunTool(QStringLiteral("xprop"), {"-root", "-remove", "_NET_ACTIVE_WINDOW"}));
        ASSERT_TRUE(PollUntil([] { return ManagersActiveWindow() == 0; }));
        EXPECT_TRUE(PollUntil([&] { return x11->ForegroundWindow() == 0; }))
            << "in front without an active window: " << inFront();

        TestWindowProcess desktop;
        ASSERT_TRUE(desktop.Start({"--desktop", "--title", "desktop"}))
            << desktop.ErrorText().toStdString();
        const WindowId window = desktop.Windows().front();
        ASSERT_TRUE(PollUntil([&] {
            Activate(window);
            return ManagersActiveWindow() == window;
        })) << "the window manager did not activate the desktop window";
        EXPECT_EQ(x11->ForegroundWindow(), 0u);
    }
}

TEST_F(X11WindowSystemTest, TopLevelWindowsIncludeUnmappedOnesAndNoFrames) {
    TestWindowProcess program;
    ASSERT_TRUE(program.Start({"--count", "3", "--unmapped", "1"}))
        << program.ErrorText().toStdString();
    const std::vector<WindowId> windows = x11_->TopLevelWindows();
    for (const WindowId window : program.Windows()) {
        EXPECT_EQ(std::count(windows.begin(), windows.end(), window), 1) << window;
    }
    // Every window listed is a client, not a frame of the window manager:
    // frames of these windows would carry no WM_CLASS.
    for (const WindowId window : windows) {
        if (x11_->WindowProcessId(window) == program.ProcessId()) {
            EXPECT_EQ(x11_->WindowClass(window), QStringLiteral("KaironTestWindow"));
        }
    }
}

TEST_F(X11WindowSystemTest, ShownPopupsAreNoTopLevelWindows) {
    TestWindowProcess program;
    ASSERT_TRUE(program.Start({"--override-redirect", "--count", "2", "--unmapped", "1"}))
        << program.ErrorText().toStdString();
    const std::vector<WindowId> windows = x11_->TopLevelWindows();
    EXPECT_EQ(IndexOf(windows, program.Windows()[0]), -1);  // shown
    EXPECT_GE(IndexOf(windows, program.Windows()[1]), 0);   // hidden
}

TEST_F(X11WindowSystemTest, OwnerIsTheTransientForWindow) {
    TestWindowProcess program;
    ASSERT_TRUE(program.Start({"--count", "2", "--transient-for", "first"}))
        << program.ErrorText().toStdString();
    EXPECT_EQ(x11_->WindowOwner(program.Windows()[0]), 0u);
    EXPECT_EQ(x11_->WindowOwner(program.Windows()[1]), program.Windows()[0]);
}

TEST_F(X11WindowSystemTest, WindowThatIsGoneGivesEmptyAnswers) {
    WindowId window = 0;
    {
        TestWindowProcess program;
        ASSERT_TRUE(program.Start({})) << program.ErrorText().toStdString();
        window = program.Windows().front();
    }
    // The server drops the windows of a client soon after it has gone.
    EXPECT_TRUE(PollUntil([&] { return IndexOf(x11_->TopLevelWindows(), window) < 0; }));
    EXPECT_EQ(x11_->WindowCaption(window), QString());
    EXPECT_EQ(x11_->WindowClass(window), QString());
    EXPECT_EQ(x11_->WindowProcessId(window), 0u);
    EXPECT_EQ(x11_->WindowOwner(window), 0u);
    EXPECT_EQ(IndexOf(x11_->TopLevelWindows(), window), -1);
}

// The activity thread asks for the screen saver on its own connection while
// the interface thread looks at windows.
TEST_F(X11WindowSystemTest, ScreenSaverStateFromAnotherThread) {
    TestWindowProcess program;
    ASSERT_TRUE(program.Start({})) << program.ErrorText().toStdString();
    auto checkWhileBusy = [&](int expected) {
        std::atomic<bool> busy{true};
        std::atomic<int> mismatches{0};
        std::thread saverThread([&] {
            auto own = X11WindowSystem::Open();
            if (!own) {
                mismatches = -1;
                return;
            }
            for (int i = 0; i < 200; ++i) {
                if (own->ScreenSaverState() != expected) ++mismatches;
            }
            busy = false;
        });
        int rounds = 0;
        while (busy && mismatches >= 0) {
            for (const WindowId window : x11_->TopLevelWindows()) x11_->WindowCaption(window);
            ++rounds;
        }
        saverThread.join();
        EXPECT_EQ(mismatches, 0) << "expected state " << expected;
        EXPECT_GT(rounds, 0);
    };

    EXPECT_EQ(x11_->ScreenSaverState(), 0);
    ASSERT_TRUE(RunTool(QStringLiteral("xset"), {"s", "activate"}));
    EXPECT_EQ(x11_->ScreenSaverState(), 1);
    checkWhileBusy(1);
    ASSERT_TRUE(RunTool(QStringLiteral("xset"), {"s", "reset"}));
    EXPECT_EQ(x11_->ScreenSaverState(), 0);
    checkWhileBusy(0);
}

TEST_F(X11WindowSystemTest, PointerPositionAndPrimaryButton) {
    ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), {"mousemove", "123", "234"}));
    std::optional<PointerState> pointer = x11_->Pointer();
    ASSERT_TRUE(pointer);
    EXPECT_EQ(pointer->X, 123);
    EXPECT_EQ(pointer->Y, 234);
    EXPECT_FALSE(pointer->PrimaryButtonDown);

    struct Case {
        const char* mapping;
        const char* pressed;
        bool primary;
    };
    // A left-handed mapping makes the right button the primary one.
    const Case cases[] = {{"1 2 3", "1", true},
                          {"1 2 3", "3", false},
                          {"3 2 1", "3", true},
                          {"3 2 1", "1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mapping ") + c.mapping + ", button " + c.pressed);
        ASSERT_TRUE(RunTool(QStringLiteral("xmodmap"),
                            {"-e", QStringLiteral("pointer = %1").arg(c.mapping)}));
        ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), {"mousedown", c.pressed}));
        pointer = x11_->Pointer();
        ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), {"mouseup", c.pressed}));
        ASSERT_TRUE(pointer);
        EXPECT_EQ(pointer->PrimaryButtonDown, c.primary);
        EXPECT_FALSE(x11_->Pointer()->PrimaryButtonDown);
    }
    RunTool(QStringLiteral("xmodmap"), {"-e", "pointer = default"});
}

// What a poll asks about the window in front and the screen saver.
struct FrontView {
    WindowId window = 0;
    QString caption;
    QString windowClass;
    uint32_t processId = 0;
    int screenSaver = -1;
    friend bool operator==(const FrontView&, const FrontView&) = default;
};

FrontView ViewOf(IWindowSystem& x11) {
    const WindowId window = x11.ForegroundWindow();
    return {window, x11.WindowCaption(window), x11.WindowClass(window), x11.WindowProcessId(window),
            x11.ScreenSaverState()};
}

// An instance that keeps its answers between changes gives, after every
// kind of change, what a fresh question gives, within the time the server
// takes to send the change's events.
TEST_F(X11WindowSystemTest, FollowingChangesAnswersAsAFreshQuestionDoes) {
    TestWindowProcess first;
    TestWindowProcess second;
    ASSERT_TRUE(first.Start({"--title", "first"})) << first.ErrorText().toStdString();
    ASSERT_TRUE(second.Start({"--title", "second", "--class", "Second"}))
        << second.ErrorText().toStdString();
    const QString one = QString::number(first.Windows().front());
    const QString two = QString::number(second.Windows().front());
    ASSERT_TRUE(Activate(first.Windows().front()));
    auto following = X11WindowSystem::Open();
    ASSERT_NE(following, nullptr);
    following->FollowChanges();
    ViewOf(*following);  // everything asked once, and kept

    struct Step {
        const char* name;
        QString program;
        QStringList arguments;
    };
    const Step steps[] = {
        {"rename", "xdotool", {"set_window", "--name", "renamed", one}},
        {"new class", "xdotool", {"set_window", "--class", "Renamed", one}},
        {"activate another", "xdotool", {"windowactivate", "--sync", two}},
        {"rename the new one", "xdotool", {"set_window", "--name", "second renamed", two}},
        {"back to the first", "xdotool", {"windowactivate", "--sync", one}},
        {"saver on", "xset", {"s", "activate"}},
        {"saver off", "xset", {"s", "reset"}},
    };
    FrontView before = ViewOf(*x11_);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(RunTool(step.program, step.arguments));
        // The tools return once the server took their request; what it
        // changes (the window manager's answer, the saver) may come later.
        FrontView fresh;
        EXPECT_TRUE(PollUntil([&] {
            fresh = ViewOf(*x11_);
            return fresh != before;
        })) << "the step changed nothing to follow";
        PollUntil([&] { return ViewOf(*following) == fresh; }, std::chrono::seconds(5));
        const FrontView followed = ViewOf(*following);
        EXPECT_EQ(followed.window, fresh.window);
        EXPECT_EQ(followed.caption, fresh.caption);
        EXPECT_EQ(followed.windowClass, fresh.windowClass);
        EXPECT_EQ(followed.processId, fresh.processId);
        EXPECT_EQ(followed.screenSaver, fresh.screenSaver);
        before = fresh;
    }
}

// The process of a window is kept only while the window lives: its id may
// be given to a window of another program.
TEST_F(X11WindowSystemTest, AFollowingInstanceForgetsTheProcessOfADestroyedWindow) {
    auto program = std::make_unique<TestWindowProcess>();
    ASSERT_TRUE(program->Start({})) << program->ErrorText().toStdString();
    const WindowId window = program->Windows().front();
    auto following = X11WindowSystem::Open();
    ASSERT_NE(following, nullptr);
    following->FollowChanges();
    ASSERT_EQ(following->WindowProcessId(window), program->ProcessId());

    program.reset();
    ASSERT_EQ(x11_->WindowProcessId(window), 0u);
    EXPECT_TRUE(PollUntil([&] { return following->WindowProcessId(window) == 0; }))
        << "the process of a destroyed window was kept";
}

struct InputCase {
    const char* name;
    std::function<bool()> give;
};

class X11InputWaitTest : public X11WindowSystemTest,
                         public ::testing::WithParamInterface<InputCase> {};

// Input given after WatchInput ends the wait, whether it came before the
// wait began or while it slept.
TEST_P(X11InputWaitTest, InputAfterTheWatchEndsTheWait) {
    ASSERT_TRUE(x11_->WatchInput()) << "no idle-time counter";
    ASSERT_TRUE(GetParam().give());
    auto started = std::chrono::steady_clock::now();
    x11_->WaitForInput(kPollDeadline);
    EXPECT_LT(std::chrono::steady_clock::now() - started, kPollDeadline) << "input before the wait";

    ASSERT_TRUE(x11_->WatchInput());
    const std::function<bool()> give = GetParam().give;
    std::thread input([&] { EXPECT_TRUE(give()); });
    started = std::chrono::steady_clock::now();
    x11_->WaitForInput(kPollDeadline);
    input.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, kPollDeadline) << "input while asleep";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, X11InputWaitTest,
    ::testing::Values(
        InputCase{"AbsoluteXtestMove",
                  [] {
                      static int x = 100;
                      x = x == 100 ? 200 : 100;
                      return RunTool("xdotool", {"mousemove", QString::number(x), "150"});
                  }},
        InputCase{"RelativeXtestMove",
                  [] {
                      return RunTool("xdotool", {"mousemove_relative", "--", "3", "3"});
                  }},
        InputCase{"Warp",
                  [] {
                      static int x = 300;
                      x = x == 300 ? 400 : 300;
                      return WarpPointer(x, 250);
                  }},
        InputCase{"Key",
                  [] {
                      return RunTool("xdotool", {"key", "shift"});
                  }}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// Without input the wait lasts until its time-out, or until another thread
// interrupts it.
TEST_F(X11WindowSystemTest, WithoutInputTheWaitEndsAtTheTimeOutOrAnInterrupt) {
    ASSERT_TRUE(x11_->WatchInput());
    const std::chrono::milliseconds timeout{300};
    auto started = std::chrono::steady_clock::now();
    x11_->WaitForInput(timeout);
    EXPECT_GE(std::chrono::steady_clock::now() - started, timeout);

    ASSERT_TRUE(x11_->WatchInput());
    std::thread other([&] { x11_->InterruptWait(); });
    started = std::chrono::steady_clock::now();
    x11_->WaitForInput(kPollDeadline);
    other.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, kPollDeadline);
}

}  // namespace
}  // namespace kairon

/*
 * Tests THookProcessor against a fake window system, a fake event and two hook-library doubles
 * from the build tree. Make wires the processor's sources to the fixture's atomics, so a test can
 * change the settings while the poll thread runs. Tests watch progress through the pointer-query
 * count, the event and RestartTiming.
 */
#include "tracking/HookProcessor.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>
#include <atomic>
#include <cstdlib>
#include <memory>

#include "base/FatalError.h"
#include "base/testing/RecordingUserMessages.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/FakeManualResetEvent.h"
#include "platform/testing/FakeWindowSystem.h"
#include "platform/testing/PollUntil.h"
#include "tracking/testing/ObservedObjects.h"

namespace kairon {
namespace {

// The test doubles of the hook library: one counts its calls, one lacks
// UnHook.
const QString kCountingHook = BuildTreePath(KAIRON_COUNTING_HOOK);
const QString kNoExportHook = BuildTreePath(KAIRON_NOEXPORT_HOOK);

// The counting library's own view of its calls. Holding the library keeps
// it loaded after the processor has unloaded it.
class CountingHookCalls {
public:
    // A second dlopen of an already-loaded library returns that same instance, so these counters
    // see the processor's calls. The extra reference also keeps the counts readable after the
    // processor unloads the library.
    CountingHookCalls()
        : handle_(
              dlopen(BuildTreeFileName(KAIRON_COUNTING_HOOK).constData(), RTLD_NOW | RTLD_LOCAL)) {
        setHookCalls_ = reinterpret_cast<int (*)()>(dlsym(handle_, "CountedSetHookCalls"));
        unHookCalls_ = reinterpret_cast<int (*)()>(dlsym(handle_, "CountedUnHookCalls"));
    }
    ~CountingHookCalls() { dlclose(handle_); }
    int SetHook() const { return setHookCalls_(); }
    int UnHook() const { return unHookCalls_(); }

private:
    void* handle_;
    int (*setHookCalls_)() = nullptr;
    int (*unHookCalls_)() = nullptr;
};

class HookProcessorTest : public testing::Test {
protected:
    // Each processor's sources point at the fixture's members, so the fixture must outlive every
    // processor it makes.
    std::unique_ptr<THookProcessor> Make(const QString& libraryPath = kCountingHook) {
        THookProcessor::TSources sources;
        sources.Windows = std::make_unique<ObservedWindowSystem>(windows_, pointerQueries_);
        sources.UserActive = std::make_unique<ObservedEvent>(event_, waitsBegun_);
        sources.RestartTiming = &restartTiming_;
        sources.Settings = [this] {
            return TIdleSettings{toStopTracking_.load(), 180, pauseOnScreensaver_.load()};
        };
        sources.ApplicationClosing = [] { return false; };
        return std::make_unique<THookProcessor>(libraryPath, std::move(sources));
    }

    // Returns once a whole poll has run after the call.
    bool WaitForAWholePoll() {
        // Two more queries are needed, not one. The next query may come from a poll that has not
        // yet finished, and the one after proves that poll ended. For example, with seen = 4, at 5
        // the event may still be unset; at 6 it has been set.
        const int seen = pointerQueries_.load();
        return PollUntil([&] { return pointerQueries_.load() >= seen + 2; });
    }

    FakeWindowSystem windows_;
    FakeManualResetEvent event_;
    std::atomic<int> pointerQueries_{0};
    std::atomic<int> waitsBegun_{0};
    std::atomic<bool> restartTiming_{false};
    std::atomic<bool> toStopTracking_{true};
    std::atomic<bool> pauseOnScreensaver_{true};
};

TEST_F(HookProcessorTest, CallsSetHookOnceAtStartAndUnHookOnceAtTheEnd) {
    const CountingHookCalls calls;
    auto processor = Make();
    // SetHook runs in the constructor before the thread starts, so the count is 1 without waiting.
    EXPECT_EQ(calls.SetHook(), 1);
    EXPECT_EQ(calls.UnHook(), 0);
    processor.reset();
    EXPECT_EQ(calls.SetHook(), 1);
    EXPECT_EQ(calls.UnHook(), 1);
}

// A missing library, a library without UnHook and a path that a changed
// current folder could redirect: one message, a fatal error, no export
// called.
TEST_F(HookProcessorTest, RefusesALibraryItCannotBindFully) {
    // The check after the loop expects this variable to be unset, so a value left in the
    // environment is cleared first.
    unsetenv("KAIRON_TEST_NOEXPORT_SETHOOK_CALLED");
    // The third path names the counting library, which would load, but relatively, so it is
    // refused only by the absolute-path rule.
    const QString paths[] = {QDir::tempPath() + "/no-such-folder/libTMPRHook.so", kNoExportHook,
                             QDir::current().relativeFilePath(kCountingHook)};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const RecordingUserMessages messages;
        EXPECT_THROW(Make(path), EFatalError);
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(messages.messages[0].caption, "Tempiro Desk Chronicle");
        EXPECT_EQ(messages.messages[0].text,
                  "Unable to load libTMPRHook.so.\nPlease reinstall Tempiro Desk Chronicle.");
    }
    EXPECT_EQ(std::getenv("KAIRON_TEST_NOEXPORT_SETHOOK_CALLED"), nullptr);
    EXPECT_EQ(CountingHookCalls().SetHook(), 0);
}

TEST_F(HookProcessorTest, PointerMovesSignalActivityAndAStillPointerDoesNot) {
    windows_.SetPointer(PointerState{10, 10});
    const auto processor = Make();
    ASSERT_TRUE(PollUntil([&] { return event_.IsSet(); }));

    event_.Reset();
    ASSERT_TRUE(WaitForAWholePoll());
    ASSERT_TRUE(WaitForAWholePoll());
    EXPECT_FALSE(event_.IsSet());

    windows_.SetPointer(PointerState{10, 11});
    EXPECT_TRUE(PollUntil([&] { return event_.IsSet(); }));
    EXPECT_FALSE(restartTiming_.load());
}

TEST_F(HookProcessorTest, WithIdleDetectionOffEveryPollSignals) {
    // With idle detection off, Poll sets the event whether or not the pointer moved, so each reset
    // is followed by a new set.
    toStopTracking_ = false;
    const auto processor = Make();
    for (int poll = 0; poll < 2; ++poll) {
        ASSERT_TRUE(PollUntil([&] { return event_.IsSet(); }));
        event_.Reset();
    }
}

TEST_F(HookProcessorTest, ARunningScreenSaverPausesWhenPausingIsOn) {
    windows_.SetScreenSaverState(1);
    auto processor = Make();
    for (int poll = 0; poll < 3; ++poll) {
        // The pointer moves every round, yet the event must stay clear: while the screen saver
        // pauses tracking, even a move is not signalled.
        windows_.SetPointer(PointerState{poll, poll});
        restartTiming_ = false;
        ASSERT_TRUE(PollUntil([&] { return restartTiming_.load(); }));
    }
    EXPECT_FALSE(event_.IsSet());

    // With pausing off, the screen saver is ignored. The move sets the event, and a whole poll
    // later RestartTiming is still clear.
    pauseOnScreensaver_ = false;
    restartTiming_ = false;
    windows_.SetPointer(PointerState{50, 50});
    EXPECT_TRUE(PollUntil([&] { return event_.IsSet(); }));
    ASSERT_TRUE(WaitForAWholePoll());
    EXPECT_FALSE(restartTiming_.load());
}

TEST_F(HookProcessorTest, StopsAtOnceRatherThanAtTheEndOfItsPeriod) {
    toStopTracking_ = false;  // a period of one second
    auto processor = Make();
    ASSERT_TRUE(PollUntil([&] { return pointerQueries_.load() > 0; }));
    const auto start = std::chrono::steady_clock::now();
    processor.reset();
    // 500 ms is half the one-second period, so passing shows the sleep was cut short rather than
    // left to run out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(HookProcessorTest, SignalUserActiveSetsTheEvent) {
    // With no pointer and idle detection on, no poll sets the event, so only SignalUserActive
    // below can set it.
    windows_.SetPointer(std::nullopt);
    const auto processor = Make();
    ASSERT_TRUE(WaitForAWholePoll());
    EXPECT_FALSE(event_.IsSet());
    processor->SignalUserActive();
    EXPECT_TRUE(event_.IsSet());
}

}  // namespace
}  // namespace kairon

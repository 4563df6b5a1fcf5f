#include "tracking/HookEvents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "base/testing/RecordingUserMessages.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/FakeCommonArea.h"
#include "platform/testing/FakeManualResetEvent.h"
#include "platform/testing/PollUntil.h"
#include "tracking/testing/ObservedObjects.h"

namespace kairon {
namespace {

using std::chrono::milliseconds;

// The activity thread of a small project, on a fake clock that only the
// test moves. The test steps the thread pass by pass: each pass ends when
// the thread begins its next wait.
class HookEventsTest : public testing::Test {
protected:
    ~HookEventsTest() override { events_.reset(); }

    void Start() {
        THookEvents::TSources sources;
        sources.UserActive = std::make_unique<ObservedEvent>(event_, waitsBegun_);
        sources.CommonArea = &area_;
        sources.RestartTiming = &restartTiming_;
        sources.Conditions.Settings = [this] {
            return TIdleSettings{true, stopTrackingTime_.load(), true};
        };
        sources.Conditions.ConfigMode = [this] { return configMode_.load(); };
        sources.Conditions.OwnWindowActive = [] { return false; };
        sources.Conditions.ApplicationClosing = [] { return false; };
        sources.Now = [this] { return milliseconds(nowMs_.load()); };
        events_ = std::make_unique<THookEvents>(tree_.project, [this] { FlushIdleRecord(); },
                                                std::move(sources));
        events_->Start();
        ASSERT_TRUE(PollUntil([&] { return waitsBegun_.load() == 1; }));
    }

    // Like the finder's FlushRecord(true): takes the tracking lock, which the
    // thread must not hold when it calls.
    void FlushIdleRecord() {
        const std::lock_guard lock(tree_.project.TrackingLock());
        flushes_.fetch_add(1);
        if (failFlush_.load()) throw std::runtime_error("the log is gone");
    }

    // Input comes Elapsed milliseconds after the current pass began.
    void InputAfter(int64_t elapsedMs) {
        const int waits = waitsBegun_.load();
        nowMs_ += elapsedMs;
        event_.Set();
        ASSERT_TRUE(PollUntil([&] { return waitsBegun_.load() >= waits + 1; }));
    }

    // Returns when the thread has begun another wait; without input, after
    // the current wait timed out (the real StopTrackingTime).
    void NextWait() {
        const int waits = waitsBegun_.load();
        ASSERT_TRUE(PollUntil([&] { return waitsBegun_.load() >= waits + 1; }));
    }

    int32_t Seconds(const TPrjElement* entry) const { return entry->Statistics.ActiveSeconds.load(); }

    TestTree tree_;
    TPrjElement* const app_ = tree_.Add(kTestSimpleAppID, tree_.root, "App");
    FakeManualResetEvent event_;
    FakeCommonArea area_;
    std::atomic<int> waitsBegun_{0};
    std::atomic<bool> restartTiming_{false};
    std::atomic<bool> configMode_{false};
    std::atomic<int32_t> stopTrackingTime_{180};
    std::atomic<int64_t> nowMs_{1000000};
    std::atomic<int> flushes_{0};
    std::atomic<bool> failFlush_{false};
    std::unique_ptr<THookEvents> events_;
};

TEST_F(HookEventsTest, CreditsWholeSecondsToTheActiveEntry) {
    tree_.project.SetActiveElement(app_);
    Start();
    InputAfter(700);
    InputAfter(700);
    InputAfter(700);
    EXPECT_EQ(Seconds(app_), 2);
    EXPECT_EQ(events_->TakeTotalSeconds(), 2);
    EXPECT_EQ(events_->TakeTotalSeconds(), 0);
    EXPECT_TRUE(events_->Active());
    EXPECT_FALSE(event_.IsSet());
}

TEST_F(HookEventsTest, AnIdleEdgeClosesTheRecordOnceAndTheGapIsNotCredited) {
    stopTrackingTime_ = 1;
    tree_.project.SetActiveElement(app_);
    Start();
    InputAfter(1500);
    ASSERT_EQ(Seconds(app_), 1);

    NextWait();
    EXPECT_EQ(flushes_.load(), 1);
    EXPECT_FALSE(events_->Active());
    nowMs_ += 100000;
    NextWait();
    EXPECT_EQ(flushes_.load(), 1);

    InputAfter(2000);
    EXPECT_TRUE(events_->Active());
    EXPECT_EQ(Seconds(app_), 1);
    InputAfter(1200);
    EXPECT_EQ(Seconds(app_), 2);
}

// A window raised without input: the pass ends at the change, the time
// waited so far is the leaving entry's at once (to the nearest second, so
// the record cut at that change holds it), the rest is the next entry's.
TEST_F(HookEventsTest, AnEntryChangeDuringTheWaitEndsThePassThere) {
    TPrjElement* const next = tree_.Add(kTestSimpleAppID, tree_.root, "Next");
    tree_.project.SetActiveElement(app_);
    Start();
    InputAfter(700);
    nowMs_ += 1900;
    tree_.project.SetActiveElement(next);
    EXPECT_EQ(Seconds(app_), 3);
    EXPECT_EQ(Seconds(next), 0);
    InputAfter(1500);
    EXPECT_EQ(Seconds(app_), 3);
    EXPECT_EQ(Seconds(next), 1);
    EXPECT_EQ(events_->TakeTotalSeconds(), 4);
}

// The entry active when the wait began is deleted during it, and another
// becomes active: the new one gets only the time since; the activity graph
// still counts the deleted entry's.
TEST_F(HookEventsTest, AnEntryDeletedDuringTheWaitKeepsItsTimeFromTheNext) {
    tree_.project.SetActiveElement(app_);
    Start();
    nowMs_ += 5000;
    tree_.project.DeleteElement(app_);
    TPrjElement* const next = tree_.Add(kTestSimpleAppID, tree_.root, "Next");
    tree_.project.SetActiveElement(next);
    InputAfter(1500);
    EXPECT_EQ(Seconds(next), 1);
    EXPECT_EQ(events_->TakeTotalSeconds(), 6);
}

TEST_F(HookEventsTest, ADialogOpenedDuringTheWaitGetsNothingOfIt) {
    tree_.project.SetActiveElement(app_);
    Start();
    const int waits = waitsBegun_.load();
    configMode_ = true;
    nowMs_ += 5000;
    event_.Set();
    // The pass has read the mode once it has reset the event.
    ASSERT_TRUE(PollUntil([&] { return !event_.IsSet(); }));
    configMode_ = false;
    ASSERT_TRUE(PollUntil([&] { return waitsBegun_.load() == waits + 1; }));
    EXPECT_EQ(Seconds(app_), 0);
    InputAfter(1500);
    EXPECT_EQ(Seconds(app_), 1);
}

TEST_F(HookEventsTest, TheScreenSaverDiscardsTheTimeWaited) {
    tree_.project.SetActiveElement(app_);
    Start();
    restartTiming_ = true;
    InputAfter(5000);
    EXPECT_EQ(Seconds(app_), 0);
    EXPECT_FALSE(restartTiming_.load());
}

TEST_F(HookEventsTest, ItsOwnStopIsNotCountedAsActivity) {
    tree_.project.SetActiveElement(app_);
    Start();
    nowMs_ += 5000;
    events_.reset();
    EXPECT_EQ(Seconds(app_), 0);
    EXPECT_EQ(flushes_.load(), 0);
}

TEST_F(HookEventsTest, ClearsTheNotificationWord) {
    Start();
    area_.IncrementNotifyWord();
    InputAfter(100);
    EXPECT_EQ(area_.NotifyWord(), 0);
}

TEST_F(HookEventsTest, AThreadNeverStartedIsDiscarded) {
    THookEvents::TSources sources;
    sources.UserActive = std::make_unique<ObservedEvent>(event_, waitsBegun_);
    THookEvents events(tree_.project, [] {}, std::move(sources));
    EXPECT_FALSE(events.Started());
}

// An error in a pass is reported once, however often it comes back, and
// the thread goes on crediting.
TEST_F(HookEventsTest, AnErrorInAPassIsReportedOnceAndTheThreadGoesOn) {
    const RecordingUserMessages messages;
    failFlush_ = true;
    stopTrackingTime_ = 1;
    tree_.project.SetActiveElement(app_);
    Start();
    for (int edge = 1; edge <= 2; ++edge) {
        InputAfter(100);
        ASSERT_TRUE(PollUntil([&] { return flushes_.load() == edge; }));
    }
    NextWait();  // after the failed pass's pause
    InputAfter(1500);
    InputAfter(1500);
    EXPECT_EQ(Seconds(app_), 1);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.messages[0].text.contains("the log is gone"));
}

// Under ThreadSanitizer: the thread credits and closes records with real
// timing while this thread makes entries active and deletes them.
TEST_F(HookEventsTest, CreditsSafelyWhileEntriesComeAndGo) {
    stopTrackingTime_ = 1;
    Start();
    std::atomic<bool> feeding{true};
    std::thread input([&] {
        while (feeding.load()) {
            nowMs_ += 300;
            event_.Set();
            std::this_thread::sleep_for(milliseconds(1));
        }
    });
    for (int round = 0; round < 2000; ++round) {
        TPrjElement* entry = tree_.Add(kTestSimpleAppID, tree_.root);
        tree_.project.SetActiveElement(entry);
        if (round % 3 != 0) std::this_thread::yield();
        tree_.project.DeleteElement(entry);
    }
    feeding = false;
    input.join();
    // Quiet: the idle edge comes while entries still change.
    TPrjElement* entry = tree_.Add(kTestSimpleAppID, tree_.root);
    tree_.project.SetActiveElement(entry);
    EXPECT_TRUE(PollUntil([&] { return flushes_.load() >= 1; }));
    EXPECT_EQ(tree_.project.Count(), 3);
}

}  // namespace
}  // namespace kairon

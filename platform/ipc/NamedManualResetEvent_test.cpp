/*
 * Runs one parameterized suite over the shared event and an in-process fake, so both keep the same
 * set, reset and time-out rules. Then tests what only the shared event does: openings share one
 * state, and Set wakes waiters on other threads and in child processes. Waiters are seen asleep
 * (state 'S') before Set, so a wake-up comes from Set and not from a wait that never began.
 */
#include "platform/ipc/NamedManualResetEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>

#include <unistd.h>

#include "platform/ipc/IpcObjectName.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FakeManualResetEvent.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/TaskState.h"
#include "platform/testing/UniqueIpcName.h"

namespace kairon {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The shared event and its in-process fake must behave alike.
struct Implementation {
    const char* title;
    // Gets the test's base name; the fake ignores it because it shares no state.
    std::function<std::unique_ptr<IManualResetEvent>(const std::string& baseName)> open;
};

void PrintTo(const Implementation& implementation, std::ostream* out) {
    *out << implementation.title;
}

const Implementation kImplementations[] = {
    {"shared",
     [](const std::string& base) { return std::make_unique<NamedManualResetEvent>(base); }},
    {"fake", [](const std::string&) { return std::make_unique<FakeManualResetEvent>(); }},
};

class ManualResetEventTest : public testing::TestWithParam<Implementation> {
protected:
    // Runs for both parameters; with the fake no object exists, and UnlinkSharedMemory does not
    // treat a missing object as an error.
    void TearDown() override { UnlinkSharedMemory(IpcObjectName(base_)); }

    std::unique_ptr<IManualResetEvent> Open() { return GetParam().open(base_); }

    const std::string base_ = UniqueIpcName("event");
};

TEST_P(ManualResetEventTest, StaysSetForEveryWaitUntilReset) {
    const auto event = Open();
    EXPECT_FALSE(event->IsSet());

    event->Set();
    EXPECT_TRUE(event->IsSet());
    // A set event returns at once even for an endless wait, and waiting leaves it set.
    EXPECT_EQ(event->Wait(0ms), WaitResult::Signalled);
    EXPECT_EQ(event->Wait(kWaitForever), WaitResult::Signalled);
    EXPECT_TRUE(event->IsSet());

    event->Reset();
    EXPECT_FALSE(event->IsSet());
    // For the shared event, 0ms on a clear event returns TimedOut without sleeping, because the
    // deadline has already passed on the first check.
    EXPECT_EQ(event->Wait(0ms), WaitResult::TimedOut);
    EXPECT_EQ(event->Wait(20ms), WaitResult::TimedOut);
}

TEST_P(ManualResetEventTest, TimesOutAfterTheGivenTime) {
    const auto event = Open();
    for (const auto timeout : {0ms, 1ms, 80ms}) {
        const auto start = Clock::now();
        EXPECT_EQ(event->Wait(timeout), WaitResult::TimedOut) << timeout.count();
        const auto waited = Clock::now() - start;
        EXPECT_GE(waited, timeout);
        EXPECT_LT(waited, timeout + 2s);
    }
}

// One waiting thread: its id, so the test can see it asleep, and how its wait
// ended.
struct WaitingThread {
    // gettid() of the waiting thread, kept so TaskState can read its scheduler state; 0 until the
    // thread starts.
    std::atomic<pid_t> id{0};
    std::atomic<bool> returned{false};
    // Written by the waiting thread and read only after join, which orders the two accesses.
    WaitResult result = WaitResult::TimedOut;
};

TEST_P(ManualResetEventTest, SetWakesWaitersOnOtherThreads) {
    const auto event = Open();
    const auto wait = [&event](WaitingThread& waiter, WaitTimeout timeout) {
        waiter.id = gettid();
        waiter.result = event->Wait(timeout);
        waiter.returned = true;
    };
    WaitingThread endless;
    WaitingThread bounded;
    std::thread first(wait, std::ref(endless), kWaitForever);
    std::thread second(wait, std::ref(bounded), WaitTimeout(20s));
    // Set comes only after both threads sleep, one waiting without limit and one with a 20 s
    // time-out, so both kinds of wait must be woken.
    EXPECT_TRUE(PollUntil([&] {
        return TaskState(endless.id) == 'S' && TaskState(bounded.id) == 'S';
    })) << "the waiters never went to sleep";
    EXPECT_FALSE(endless.returned || bounded.returned) << "a wait ended before the event was set";

    const auto setAt = Clock::now();
    event->Set();
    first.join();
    second.join();
    EXPECT_EQ(endless.result, WaitResult::Signalled);
    EXPECT_EQ(bounded.result, WaitResult::Signalled);
    // A waiter that slept until its time-out would take about 20 s, so a 5 s bound tells a wake-up
    // from a time-out.
    EXPECT_LT(Clock::now() - setAt, 5s);
}

INSTANTIATE_TEST_SUITE_P(Implementations, ManualResetEventTest, testing::ValuesIn(kImplementations),
                         [](const auto& info) { return std::string(info.param.title); });

class NamedManualResetEventTest : public testing::Test {
protected:
    void TearDown() override { UnlinkSharedMemory(IpcObjectName(base_)); }

    const std::string base_ = UniqueIpcName("event");
};

// The second opening finds the object already there and must keep its set state; a reset through
// either opening is seen by the other.
TEST_F(NamedManualResetEventTest, EveryOpeningSharesOneStateAndKeepsIt) {
    NamedManualResetEvent first(base_);
    first.Set();

    NamedManualResetEvent second(base_);
    EXPECT_TRUE(second.IsSet());
    second.Reset();
    EXPECT_FALSE(first.IsSet());
}

// Waiters in two other processes; each child's exit code tells how its wait ended.
TEST_F(NamedManualResetEventTest, SetWakesEveryWaiterInOtherProcesses) {
    NamedManualResetEvent event(base_);
    // Calls ready only after opening its own mapping and before waiting; exit code 0 means the
    // wait was Signalled, 1 that it timed out.
    const auto waiter = [this](const std::function<void()>& ready) {
        NamedManualResetEvent mine(base_);
        ready();
        return mine.Wait(20s) == WaitResult::Signalled ? 0 : 1;
    };
    ChildProcess first(waiter);
    ChildProcess second(waiter);
    ASSERT_TRUE(first.WaitUntilReady(10s));
    ASSERT_TRUE(second.WaitUntilReady(10s));
    // Asleep is still waiting: a child whose wait ended would be running or gone.
    EXPECT_TRUE(PollUntil([&] {
        return TaskState(first.Pid()) == 'S' && TaskState(second.Pid()) == 'S';
    })) << "the waiters never went to sleep";

    const auto setAt = Clock::now();
    event.Set();
    EXPECT_EQ(first.WaitForExit(), 0);
    EXPECT_EQ(second.WaitForExit(), 0);
    EXPECT_LT(Clock::now() - setAt, 5s) << "the waiters slept until their time-out";
}

TEST_F(NamedManualResetEventTest, WaiterInOtherProcessTimesOutWhenNobodySets) {
    NamedManualResetEvent event(base_);
    // Nobody sets the event, so the child must time out after 100 ms, and its wait must leave the
    // event clear.
    ChildProcess waiter([this](const std::function<void()>&) {
        NamedManualResetEvent mine(base_);
        return mine.Wait(100ms) == WaitResult::TimedOut ? 0 : 1;
    });
    EXPECT_EQ(waiter.WaitForExit(), 0);
    EXPECT_FALSE(event.IsSet());
}

}  // namespace
}  // namespace kairon

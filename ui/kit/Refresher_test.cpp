/*
 * Tests the refresher's queue: one run per member function however often or on whatever object it
 * is posted, first-in order, calls queued during a run, raising calls and Clear. Each Window
 * appends "<name><method><param> " to a shared trace, so the trace shows which calls ran in what
 * order. RunLoop delivers the refresher's posted message; one test calls Run directly instead.
 */
#include "ui/kit/Refresher.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "base/testing/RecordingUserMessages.h"
#include "platform/testing/PollUntil.h"
#include "tracking/AppErrorHandler.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// Records its calls as "<name><param>" in a shared trace.
struct Window {
    std::string name;
    std::string* trace;
    TRefresher* refresher = nullptr;

    void A(int32_t p) { *trace += name + "A" + std::to_string(p) + " "; }
    void B(int32_t p) { *trace += name + "B" + std::to_string(p) + " "; }
    void C(int32_t p) { *trace += name + "C" + std::to_string(p) + " "; }
    void PostsC(int32_t) {
        *trace += name + "PostsC ";
        // C is not queued yet, so it joins the end of the queue behind anything already there.
        refresher->Post<&Window::C>(this, 7);
        refresher->Post<&Window::PostsC>(this);  // still queued: dropped
    }
    void Raises(int32_t) {
        *trace += name + "Raises ";
        throw std::runtime_error("refresh failed");
    }
};

class RefresherTest : public ::testing::Test {
protected:
    RefresherTest() { TestApplication(); }
    void RunLoop() { QCoreApplication::processEvents(); }

    std::string trace;
    TRefresher refresher;
    Window first{"1", &trace, &refresher};
    Window second{"2", &trace, &refresher};
};

TEST_F(RefresherTest, ARepostedProcedureRunsOnceInItsFirstPlace) {
    refresher.Post<&Window::A>(&first, 1);
    refresher.Post<&Window::B>(&first, 2);
    // Dropped: A with 1 keeps its first place, so the trace shows A1 before B2 and no A3.
    refresher.Post<&Window::A>(&first, 3);
    EXPECT_TRUE(refresher.IsPosted<&Window::A>());
    EXPECT_FALSE(refresher.IsPosted<&Window::C>());
    EXPECT_EQ(trace, "");  // nothing runs before the event loop
    RunLoop();
    EXPECT_EQ(trace, "1A1 1B2 ");
    EXPECT_EQ(refresher.QueuedCount(), 0);
}

TEST_F(RefresherTest, TheSameProcedureOnAnotherObjectIsDropped) {
    refresher.Post<&Window::A>(&first, 1);
    // The key is Window::A alone, so the post for second is dropped even though the object
    // differs.
    refresher.Post<&Window::A>(&second, 2);
    RunLoop();
    EXPECT_EQ(trace, "1A1 ");
}

TEST_F(RefresherTest, ACallQueuedByARunningCallRunsInTheSamePass) {
    refresher.Post<&Window::PostsC>(&first);
    refresher.Post<&Window::B>(&first, 2);
    refresher.Run();
    // C was queued by PostsC while B waited, so it runs after B in the same pass.
    EXPECT_EQ(trace, "1PostsC 1B2 1C7 ");
}

TEST_F(RefresherTest, ARaisingCallIsReportedAndRemovedAndLaterCallsStillRun) {
    RecordingUserMessages messages;
    // With the error handler in place, the report of the raised exception reaches the recorded
    // user messages.
    TAppErrorHandler handler;
    refresher.Post<&Window::Raises>(&first);
    refresher.Post<&Window::B>(&first, 2);
    RunLoop();
    EXPECT_EQ(trace, "1Raises 1B2 ");
    // Shown once the loop is back, outside the failing call.
    ASSERT_TRUE(PollUntil([&] { return !messages.messages.isEmpty(); }));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, "refresh failed");

    // The failed call is gone: a new post of it is queued and runs.
    trace.clear();
    refresher.Post<&Window::A>(&first, 5);
    // Raises was removed after its failure, so this post is accepted and runs after A.
    refresher.Post<&Window::Raises>(&first);
    RunLoop();
    EXPECT_EQ(trace, "1A5 1Raises ");
}

TEST_F(RefresherTest, ClearDropsQueuedCalls) {
    refresher.Post<&Window::A>(&first, 1);
    // The posted message still arrives, but Run finds the queue empty.
    refresher.Clear();
    RunLoop();
    EXPECT_EQ(trace, "");
}

}  // namespace
}  // namespace kairon

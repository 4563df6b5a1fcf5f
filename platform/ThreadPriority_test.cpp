/*
 * Runs LowerCurrentThreadPriority on a worker thread and checks three things: nice 19 on that
 * thread, the ordinary scheduling class, and an unchanged nice value on the test thread.
 */
#include "platform/ThreadPriority.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

namespace kairon {
namespace {

// On Linux, getpriority with a thread id reads the nice value of that one thread.
int NiceOfCallingThread() { return getpriority(PRIO_PROCESS, gettid()); }

TEST(ThreadPriorityTest, TheCallingThreadAloneGetsTheLowestOrdinaryPriority) {
    const int before = NiceOfCallingThread();
    int inside = -1;
    int policy = -1;
    bool lowered = false;
    // The worker writes its results through reference captures; joining it before the checks makes
    // those writes visible to this thread.
    std::thread worker([&] {
        lowered = LowerCurrentThreadPriority();
        inside = NiceOfCallingThread();
        policy = sched_getscheduler(0);
    });
    worker.join();
    EXPECT_TRUE(lowered);
    EXPECT_EQ(inside, 19);
    // Still an ordinary thread: the idle class would starve it under load.
    EXPECT_EQ(policy, SCHED_OTHER);
    EXPECT_EQ(NiceOfCallingThread(), before);
}

}  // namespace
}  // namespace kairon

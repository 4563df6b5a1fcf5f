#include "platform/ThreadPriority.h"

#include <sched.h>

#include <gtest/gtest.h>

#include <thread>

namespace kairon {
namespace {

TEST(ThreadPriorityTest, TheCallingThreadAloneGoesIdle) {
    int inside = -1;
    bool lowered = false;
    std::thread worker([&] {
        lowered = LowerCurrentThreadToIdle();
        inside = sched_getscheduler(0);
    });
    worker.join();
    EXPECT_TRUE(lowered);
    EXPECT_EQ(inside, SCHED_IDLE);
    EXPECT_NE(sched_getscheduler(0), SCHED_IDLE);
}

}  // namespace
}  // namespace kairon

#include "tracking/PrjFinder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tracking/testing/FinderFixture.h"

namespace kairon {
namespace {

// The activity thread credits the active entry and cuts the record at idle
// edges while the interface thread switches between two windows. Every
// credited second ends up in exactly one record of an existing entry, and
// the records do not overlap (run under ThreadSanitizer to see races).
TEST(PrjFinderConcurrency, IdleEdgesDuringSwitchesLoseAndRepeatNoSecond) {
    FinderFixture f;
    TPrjElement* editor = f.Entry(kEditorID, nullptr, "notes.txt");
    TPrjElement* viewer = f.Entry(kViewerID, nullptr);

    std::atomic<bool> stop{false};
    std::thread activity([&] {
        for (int pass = 0; !stop.load(); ++pass) {
            f.project.CreditActiveSeconds(1);
            if (pass % 7 == 0) f.finder->FlushRecord(true);
            std::this_thread::yield();
        }
    });
    struct StopAndJoin {
        std::atomic<bool>& stop;
        std::thread& thread;
        ~StopAndJoin() {
            stop = true;
            if (thread.joinable()) thread.join();
        }
    } stopper{stop, activity};

    // A day per tick: far more than the thread can credit between ticks, so
    // records of a sound finder never overlap.
    constexpr int kTicks = 200;
    for (int tick = 0; tick < kTicks; ++tick)
        f.Tick(tick % 2 == 0 ? kEditorWindow : kViewerWindow, kMorning + tick);
    stop = true;
    activity.join();
    f.clock.Set(kMorning + kTicks);
    f.finder->FlushRecord(false);

    int64_t recorded = 0;
    TDateTime lastEnd = 0;
    for (const TLogRec& rec : f.Records()) {
        ASSERT_TRUE(rec.GUID == editor->GUID || rec.GUID == viewer->GUID);
        ASSERT_GT(rec.Duration, 0);
        ASSERT_GE(rec.StartTime, lastEnd);
        lastEnd = AddSeconds(rec.StartTime, rec.Duration);
        recorded += rec.Duration;
    }
    EXPECT_FALSE(f.log->AppendRefused());
    EXPECT_EQ(recorded, editor->Statistics.ActiveSeconds.load() +
                            viewer->Statistics.ActiveSeconds.load());
}

}  // namespace
}  // namespace kairon

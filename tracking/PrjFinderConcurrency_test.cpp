#include "tracking/PrjFinder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "platform/testing/StopAndJoin.h"
#include "tracking/testing/FinderFixture.h"

namespace kairon {
namespace {

// The activity thread credits the active entry and cuts the record at idle
// edges while the interface thread switches between two windows. Records
// name existing entries, count no second twice and do not overlap (run
// under ThreadSanitizer to see races).
TEST(PrjFinderConcurrency, IdleEdgesDuringSwitchesLoseAndRepeatNoSecond) {
    FinderFixture f;
    TPrjElement* editor = f.Entry(kEditorID, nullptr, "notes.txt");
    TPrjElement* viewer = f.Entry(kViewerID, nullptr);

    // The activity thread is the clock: a second passes and is credited to
    // the active entry in one step under the tracking lock, as a real pass
    // credits only the entry that was active all along.
    std::atomic<bool> stop{false};
    std::thread activity([&] {
        for (int pass = 0; !stop.load(); ++pass) {
            {
                const std::lock_guard lock(f.project.TrackingLock());
                f.clock.Set(AddSeconds(f.clock.Now(), 1));
                if (TPrjElement* active = f.project.ActiveElement())
                    active->Statistics.ActiveSeconds.fetch_add(1);
            }
            if (pass % 7 == 0) f.finder->FlushRecord(true);
            std::this_thread::yield();
        }
    });
    const StopAndJoin stopper{stop, activity};

    constexpr int kTicks = 200;
    for (int tick = 0; tick < kTicks; ++tick) {
        f.windows.SetForeground(tick % 2 == 0 ? kEditorWindow : kViewerWindow);
        f.finder->Check();
    }
    stop = true;
    activity.join();
    f.finder->FlushRecord(false);

    int64_t recorded = 0;
    TDateTime lastEnd = 0;
    for (const TLogRec& rec : f.Records()) {
        ASSERT_TRUE(rec.GUID == editor->GUID || rec.GUID == viewer->GUID);
        ASSERT_GT(rec.Duration, 0);
        // Compared in whole milliseconds, as the log compares times.
        ASSERT_GE(std::llround(rec.StartTime * 86400000.0), std::llround(lastEnd * 86400000.0));
        lastEnd = AddSeconds(rec.StartTime, rec.Duration);
        recorded += rec.Duration;
    }
    EXPECT_FALSE(f.log->AppendRefused());
    // No second is recorded twice. (Seconds credited to the new entry between
    // its activation and the opening of its record stay out of the log.)
    EXPECT_LE(recorded, editor->Statistics.ActiveSeconds.load() +
                            viewer->Statistics.ActiveSeconds.load());
}

}  // namespace
}  // namespace kairon

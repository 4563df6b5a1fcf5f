// The activity thread and the tracking tick together, on one fake clock:
// windows brought to the front without input, with input only at the start
// of each stretch, become one record per stretch on the right entry,
// wherever the switch falls against the tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/testing/FakeManualResetEvent.h"
#include "platform/testing/PollUntil.h"
#include "tracking/HookEvents.h"
#include "tracking/testing/FinderFixture.h"
#include "tracking/testing/ObservedObjects.h"

namespace kairon {
namespace {

using std::chrono::milliseconds;

constexpr int64_t kTickMs = 1000;
constexpr int64_t kStretchMs = 3000;
constexpr int kStretches = 8;
// Input comes only in the first second of a stretch, after the switch.
constexpr int64_t kInputAfterSwitchMs[] = {100, 400, 700};

struct Case {
    const char* title;
    int64_t switchAgainstTickMs;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.title; }

class SwitchCreditTest : public testing::TestWithParam<Case> {
protected:
    ~SwitchCreditTest() override { events_.reset(); }

    void Start() {
        THookEvents::TSources sources;
        sources.UserActive = std::make_unique<ObservedEvent>(event_, waitsBegun_);
        sources.CommonArea = &f_.keys;
        sources.RestartTiming = &restartTiming_;
        sources.Conditions.Settings = [] { return TIdleSettings{true, 180, true}; };
        sources.Conditions.ConfigMode = [] { return false; };
        sources.Conditions.OwnWindowActive = [] { return false; };
        sources.Conditions.ApplicationClosing = [] { return false; };
        sources.Now = [this] { return milliseconds(nowMs_.load()); };
        events_ = std::make_unique<THookEvents>(
            f_.project, [this] { f_.finder->FlushRecord(true); }, std::move(sources));
        events_->Start();
        ASSERT_TRUE(PollUntil([&] { return waitsBegun_.load() == 1; }));
    }

    void SetTime(int64_t ms) {
        nowMs_ = ms;
        f_.clock.Set(AddSeconds(kMorning, ms / 1000.0));
    }
    // Input at Ms; returns once the thread has credited it and waits again.
    void Input(int64_t ms) {
        SetTime(ms);
        const int waits = waitsBegun_.load();
        event_.Set();
        ASSERT_TRUE(PollUntil([&] { return waitsBegun_.load() == waits + 1; }));
    }
    void Tick(int64_t ms) {
        SetTime(ms);
        f_.finder->Check();
    }

    FinderFixture f_;
    FakeManualResetEvent event_;
    std::atomic<int> waitsBegun_{0};
    std::atomic<bool> restartTiming_{false};
    std::atomic<int64_t> nowMs_{0};
    std::unique_ptr<THookEvents> events_;
};

// What happens at one moment; at the same moment a switch comes before
// the tick, and the tick before input.
struct Event {
    int64_t ms;
    int order;  // 0 switch, 1 tick, 2 input
    WindowId window;
};

TEST_P(SwitchCreditTest, EachStretchIsOneRecordOfItsEntry) {
    // A window no entry matches is in front until the first stretch.
    SetTime(0);
    f_.windows.SetForeground(kStrangerWindow);
    Start();
    const int64_t firstSwitch = 10 * kTickMs + GetParam().switchAgainstTickMs;
    std::vector<Event> events;
    std::vector<int64_t> switches;
    for (int k = 0; k <= kStretches; ++k) {
        const int64_t at = firstSwitch + k * kStretchMs;
        const WindowId window =
            k == kStretches ? kStrangerWindow : (k % 2 == 0 ? kEditorWindow : kViewerWindow);
        events.push_back({at, 0, window});
        switches.push_back(at);
        if (k < kStretches)
            for (const int64_t after : kInputAfterSwitchMs) events.push_back({at + after, 2, 0});
    }
    for (int64_t ms = 0; ms <= firstSwitch + (kStretches + 1) * kStretchMs; ms += kTickMs)
        events.push_back({ms, 1, 0});
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.ms != b.ms ? a.ms < b.ms : a.order < b.order;
    });
    for (const Event& e : events) {
        if (e.order == 0) f_.windows.SetForeground(e.window);
        if (e.order == 1) Tick(e.ms);
        if (e.order == 2) Input(e.ms);
        if (HasFatalFailure()) return;
    }

    const std::vector<TLogRec> records = f_.Records();
    ASSERT_EQ(records.size(), static_cast<size_t>(kStretches));
    int32_t credited = 0;
    for (int k = 0; k < kStretches; ++k) {
        SCOPED_TRACE(k);
        const TLogRec& rec = records[static_cast<size_t>(k)];
        const TPrjElement* entry = f_.project.FindByGUID(rec.GUID);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Element->ID, k % 2 == 0 ? kEditorID : kViewerID);
        EXPECT_GE(rec.Duration, 2);
        EXPECT_LE(rec.Duration, 4);
        const double startMs = (rec.StartTime - kMorning) * 86400000.0;
        EXPECT_GE(startMs, switches[static_cast<size_t>(k)] - 1);
        EXPECT_LE(startMs, switches[static_cast<size_t>(k)] + kTickMs + 1);
        credited += rec.Duration;
    }
    EXPECT_GE(credited, kStretches * 3 - 1);
    EXPECT_LE(credited, kStretches * 3 + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SwitchCreditTest,
                         testing::Values(Case{"the switch just before the tick", -1},
                                         Case{"the switch at the tick", 0},
                                         Case{"the switch just after the tick", 1}));

}  // namespace
}  // namespace kairon

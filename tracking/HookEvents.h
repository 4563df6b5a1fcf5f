#pragma once
// The activity thread of one open project: it waits for input (the shared
// event "TMPR_UserActive") and credits whole active seconds to the project's
// active entry; when the user goes idle it has the open log record closed.
// See ActivityCredit.h for the rule of a pass.
//
// The thread never keeps an entry across a wait: after it, it credits the
// entry active then, under the project's tracking lock. A change of the
// active entry during the wait ends the pass there (the project tells it
// under the same lock, on the thread that makes the change): the time
// waited so far is settled on the leaving entry, and the wait goes on as
// the next pass, for the new entry. The pass start and the credit state are
// therefore kept under the tracking lock. After each wait the thread tests
// the stop request, configuration mode and the program's end before it
// counts anything, so neither a dialog nor its own stop is counted as
// activity. An error in a pass is reported once and the thread goes on.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "platform/ipc/CommonArea.h"
#include "platform/ipc/ManualResetEvent.h"
#include "tracking/ActivityCredit.h"
#include "tracking/StopSignal.h"
#include "tracking/TrackingConditions.h"
#include "tracking/WorkerFaultReport.h"

namespace kairon {

class TPrjElement;
class TProject;

// Milliseconds on a clock that never goes back.
using TMonotonicClock = std::function<std::chrono::milliseconds()>;
std::chrono::milliseconds SteadyClockNow();

class THookEvents {
public:
    struct TSources {
        std::unique_ptr<IManualResetEvent> UserActive;
        ICommonArea* CommonArea = nullptr;  // its NotifyWord is cleared when set
        // Set by the hook processor while the screen saver runs.
        std::atomic<bool>* RestartTiming = nullptr;
        TTrackingConditions Conditions;
        TMonotonicClock Now = SteadyClockNow;
    };

    // Made without starting the thread. Once started, and until destroyed,
    // it ends the pass at each change of the project's active entry.
    // FlushIdleRecord is called on the
    // thread at each idle edge, without any lock held: it closes and
    // re-bases the open log record (the project finder's FlushRecord(true)).
    THookEvents(TProject& project, std::function<void()> flushIdleRecord, TSources sources);
    // When started: asks the thread to stop, wakes its wait and waits for
    // it. A thread never started is discarded.
    ~THookEvents();
    THookEvents(const THookEvents&) = delete;
    THookEvents& operator=(const THookEvents&) = delete;

    void Start();
    bool Started() const { return thread_.joinable(); }

    // The last wait ended with input (the indicator's activity colour).
    bool Active() const { return active_.load(); }
    // The seconds credited since the last call, which takes them.
    int32_t TakeTotalSeconds() { return totalSeconds_.exchange(0); }

private:
    void Run();
    void Pass();
    void BeginPass();
    // Under the tracking lock: steps the credit rule and credits the active
    // entry, whose pass began at the later of the pass start and the last
    // change of the active entry.
    TActivityOutcome CreditActiveEntry(TActivityPass pass);
    // With the tracking lock held, on the thread that changes the active
    // entry.
    void EndPassForLeaving(TPrjElement* leaving);
    // The time waited since the pass began (with the tracking lock held);
    // the next pass begins now.
    int64_t TakeElapsedMs();
    void Credit(TPrjElement& entry, int32_t seconds);

    TProject& project_;
    const std::function<void()> flushIdleRecord_;
    TSources sources_;
    // Under the tracking lock.
    TActivityState state_;
    std::chrono::milliseconds passStart_{0};
    std::atomic<bool> active_{true};
    std::atomic<int32_t> totalSeconds_{0};
    TWorkerFaultReport faults_{QStringLiteral("Activity tracking")};
    TStopSignal stop_;
    std::thread thread_;
};

}  // namespace kairon

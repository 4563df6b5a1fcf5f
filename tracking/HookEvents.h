#pragma once
// The activity thread of one open project: it waits for input (the shared
// event "TMPR_UserActive") and credits whole active seconds to the project's
// active entry; when the user goes idle it has the open log record closed.
// See ActivityCredit.h for the rule of a pass.
//
// The thread never keeps an entry across a wait: it notes which entry is
// active before the wait and, after it, credits under the project's
// tracking lock only when that entry is still the active one. After each
// wait it tests the stop request, configuration mode and the program's end
// before it counts anything, so neither a dialog nor its own stop is
// counted as activity. An error in a pass is reported once and the thread
// goes on.
#include <QUuid>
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

    // Made without starting the thread. FlushIdleRecord is called on the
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
    // Which entry is active. The address alone could be that of a new
    // entry made where a deleted one was; the GUID tells them apart. The
    // address is only compared, never followed.
    struct TEntryToken {
        const void* Address = nullptr;
        QUuid GUID;
    };
    TEntryToken ActiveEntryToken();
    // Under the tracking lock: steps the credit rule and credits the active
    // entry when it is still the one of the pass start.
    TActivityOutcome CreditActiveEntry(TActivityPass pass, const TEntryToken& entryAtStart);

    TProject& project_;
    const std::function<void()> flushIdleRecord_;
    TSources sources_;
    TActivityState state_;  // only the thread touches it
    std::atomic<bool> active_{true};
    std::atomic<int32_t> totalSeconds_{0};
    TWorkerFaultReport faults_{QStringLiteral("Activity tracking")};
    TStopSignal stop_;
    std::thread thread_;
};

}  // namespace kairon

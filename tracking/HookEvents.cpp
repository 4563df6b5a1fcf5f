#include "tracking/HookEvents.h"

#include <mutex>

#include "model/Project.h"

namespace kairon {

namespace {
using std::chrono::milliseconds;
constexpr milliseconds kConfigModePause{500};
// After a failed pass, so a fault that repeats at once does not spin.
constexpr milliseconds kPauseAfterFault{500};
}  // namespace

milliseconds SteadyClockNow() {
    return std::chrono::duration_cast<milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

THookEvents::THookEvents(TProject& project, std::function<void()> flushIdleRecord,
                         TSources sources)
    : project_(project), flushIdleRecord_(std::move(flushIdleRecord)), sources_(std::move(sources)) {}

THookEvents::~THookEvents() {
    if (!Started()) return;
    project_.SetActiveElementLeaving(nullptr);
    stop_.RequestStop();
    sources_.UserActive->Set();
    thread_.join();
}

void THookEvents::Start() {
    BeginPass();
    project_.SetActiveElementLeaving([this](TPrjElement* leaving) { EndPassForLeaving(leaving); });
    thread_ = std::thread([this] { Run(); });
}

void THookEvents::Run() {
    while (!stop_.StopRequested() && !sources_.Conditions.ApplicationClosing()) {
        try {
            Pass();
        } catch (...) {
            faults_.Report(CurrentExceptionText());
            stop_.SleepFor(kPauseAfterFault);
        }
    }
}

void THookEvents::BeginPass() {
    const std::lock_guard lock(project_.TrackingLock());
    passStart_ = sources_.Now();
}

void THookEvents::Pass() {
    const TTrackingConditions& conditions = sources_.Conditions;
    BeginPass();
    if (conditions.ConfigMode()) {
        stop_.SleepFor(kConfigModePause);
        return;
    }

    const WaitTimeout timeout = IdleTimeout(conditions.Settings());
    const bool signalled = sources_.UserActive->Wait(timeout) == WaitResult::Signalled;
    // Our own stop sets the event too: that wake is not activity.
    if (stop_.StopRequested()) return;
    TActivityPass pass;
    pass.Signalled = signalled;
    pass.RestartTiming = sources_.RestartTiming->exchange(false);
    // No handler for the notification word in this program: it is cleared.
    sources_.CommonArea->ResetNotifyWord();
    pass.ConfigMode = conditions.ConfigMode();
    pass.OwnWindowActive = conditions.OwnWindowActive();
    if (signalled) sources_.UserActive->Reset();
    if (conditions.ApplicationClosing()) return;

    const TActivityOutcome outcome = CreditActiveEntry(pass);
    active_.store(signalled);
    if (outcome.IdleEdge) flushIdleRecord_();
}

int64_t THookEvents::TakeElapsedMs() {
    const milliseconds now = sources_.Now();
    const int64_t elapsed = (now - passStart_).count();
    passStart_ = now;
    return elapsed;
}

void THookEvents::Credit(TPrjElement& entry, int32_t seconds) {
    if (seconds <= 0) return;
    entry.Statistics.ActiveSeconds.fetch_add(seconds);
    totalSeconds_.fetch_add(seconds);
}

TActivityOutcome THookEvents::CreditActiveEntry(TActivityPass pass) {
    const std::lock_guard lock(project_.TrackingLock());
    pass.ElapsedMs = TakeElapsedMs();
    TPrjElement* const entry = project_.ActiveElement();
    pass.EntryActive = entry != nullptr;
    const TActivityOutcome outcome = StepActivity(state_, pass);
    if (entry != nullptr) Credit(*entry, outcome.CreditSeconds);
    return outcome;
}

void THookEvents::EndPassForLeaving(TPrjElement* leaving) {
    TActivityPass pass;
    pass.ElapsedMs = TakeElapsedMs();
    pass.RestartTiming = sources_.RestartTiming->load();
    pass.ConfigMode = sources_.Conditions.ConfigMode();
    pass.OwnWindowActive = sources_.Conditions.OwnWindowActive();
    const int32_t seconds = EndPassOnEntryChange(state_, pass);
    if (leaving != nullptr) Credit(*leaving, seconds);
}

}  // namespace kairon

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
    stop_.RequestStop();
    sources_.UserActive->Set();
    thread_.join();
}

void THookEvents::Start() { thread_ = std::thread([this] { Run(); }); }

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

void THookEvents::Pass() {
    const TTrackingConditions& conditions = sources_.Conditions;
    const milliseconds passStart = sources_.Now();
    const TEntryToken entryAtStart = ActiveEntryToken();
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
    pass.ElapsedMs = (sources_.Now() - passStart).count();

    const TActivityOutcome outcome = CreditActiveEntry(pass, entryAtStart);
    active_.store(state_.Active);
    if (outcome.IdleEdge) flushIdleRecord_();
}

namespace {
// With the tracking lock held.
bool IsToken(const TPrjElement* entry, const void* address, const QUuid& guid) {
    return entry != nullptr && entry == address && entry->GUID == guid;
}
}  // namespace

THookEvents::TEntryToken THookEvents::ActiveEntryToken() {
    const std::lock_guard lock(project_.TrackingLock());
    const TPrjElement* entry = project_.ActiveElement();
    return entry ? TEntryToken{entry, entry->GUID} : TEntryToken{};
}

TActivityOutcome THookEvents::CreditActiveEntry(TActivityPass pass,
                                                const TEntryToken& entryAtStart) {
    const std::lock_guard lock(project_.TrackingLock());
    TPrjElement* const entry = project_.ActiveElement();
    pass.SameEntry = IsToken(entry, entryAtStart.Address, entryAtStart.GUID);
    const TActivityOutcome outcome = StepActivity(state_, pass);
    if (outcome.CreditSeconds > 0) {
        entry->Statistics.ActiveSeconds.fetch_add(outcome.CreditSeconds);
        totalSeconds_.fetch_add(outcome.CreditSeconds);
    }
    return outcome;
}

}  // namespace kairon

/*
 * Turns one pass of the activity thread into an idle edge and whole seconds to credit, and carries
 * milliseconds below a second in the state. On an entry change it settles the leaving entry with
 * rounding and empties the accumulator.
 */
#include "tracking/ActivityCredit.h"

#include <algorithm>

namespace kairon {

TActivityOutcome StepActivity(TActivityState& state, const TActivityPass& pass) {
    const bool was = state.Active;
    state.Active = pass.Signalled;
    // The edge returns before any counting, so the timed-out wait is never added and the
    // accumulator stays as it was.
    if (was && !state.Active) return {.IdleEdge = true};
    const bool justWoken = state.Active && !was;
    if (pass.ConfigMode || pass.OwnWindowActive || !state.Active || !pass.EntryActive) return {};

    // The first input after idle clears a stale remainder and skips the idle gap.
    if (justWoken)
        state.AccumulatorMs = 0;
    else if (!pass.RestartTiming && pass.ElapsedMs > 0)
        state.AccumulatorMs += pass.ElapsedMs;
    // A strict bound: exactly 1000 ms credits nothing. For example, 2999 credits 2 s and keeps
    // 999.
    if (state.AccumulatorMs <= 1000) return {};
    const int64_t seconds = state.AccumulatorMs / 1000;
    state.AccumulatorMs -= seconds * 1000;
    return {.CreditSeconds = static_cast<int32_t>(seconds)};
}

int32_t EndPassOnEntryChange(TActivityState& state, const TActivityPass& pass) {
    const int64_t gathered = state.AccumulatorMs;
    state.AccumulatorMs = 0;
    // Idle, what was gathered before the idle edge is never credited.
    if (!state.Active) return 0;
    const bool paused = pass.ConfigMode || pass.OwnWindowActive;
    const int64_t waited = paused || pass.RestartTiming ? 0 : std::max<int64_t>(pass.ElapsedMs, 0);
    // Rounds half up; for example, 300 + 200 + 500 = 1000 gives 1 s.
    return static_cast<int32_t>((gathered + waited + 500) / 1000);
}

}  // namespace kairon

#include "tracking/ActivityCredit.h"

namespace kairon {

TActivityOutcome StepActivity(TActivityState& state, const TActivityPass& pass) {
    const bool was = state.Active;
    state.Active = pass.Signalled;
    if (was && !state.Active) return {.IdleEdge = true};
    const bool justWoken = state.Active && !was;
    if (pass.ConfigMode || pass.OwnWindowActive || !state.Active || !pass.SameEntry) return {};

    if (justWoken)
        state.AccumulatorMs = 0;
    else if (!pass.RestartTiming && pass.ElapsedMs > 0)
        state.AccumulatorMs += pass.ElapsedMs;
    if (state.AccumulatorMs <= 1000) return {};
    const int64_t seconds = state.AccumulatorMs / 1000;
    state.AccumulatorMs -= seconds * 1000;
    return {.CreditSeconds = static_cast<int32_t>(seconds)};
}

}  // namespace kairon

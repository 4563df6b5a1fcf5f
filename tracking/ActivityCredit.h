#pragma once
// One pass of the activity thread, as a pure step: from the outcome of a
// wait for input and the conditions after it, the idle edge and the whole
// active seconds to credit.
//
// Time between two inputs counts as active as long as each wait ends
// signalled within the idle time-out. The wait that times out (the idle
// edge) and the gap before the first input after it are not counted.
// Milliseconds that do not make a whole second yet are kept for the next
// pass.
#include <cstdint>

namespace kairon {

struct TActivityState {
    bool Active = true;         // the last wait ended signalled
    int64_t AccumulatorMs = 0;  // gathered, not yet credited
};

struct TActivityPass {
    bool Signalled = false;        // the wait ended with input
    int64_t ElapsedMs = 0;         // from the start of the pass to its end
    bool RestartTiming = false;    // the screen saver ran: the time waited is discarded
    bool ConfigMode = false;       // a modal window is open after the wait
    bool OwnWindowActive = false;  // the program's own window is in front
    bool SameEntry = false;        // an entry is active, the one active when the pass began
};

struct TActivityOutcome {
    bool IdleEdge = false;      // active before, idle now: close the open record
    int32_t CreditSeconds = 0;  // to add to the entry and to the total
};

// Nothing is credited while a modal window is open, the program's own
// window is in front, the user is idle, or the active entry is not the one
// the pass began with; the accumulator then keeps what it holds.
TActivityOutcome StepActivity(TActivityState& state, const TActivityPass& pass);

}  // namespace kairon

#pragma once
// One pass of the activity thread, as a pure step: from the outcome of a
// wait for input and the conditions after it, the idle edge and the whole
// active seconds to credit.
//
// Time between two inputs counts as active as long as each wait ends
// signalled within the idle time-out. The wait that times out (the idle
// edge) and the gap before the first input after it are not counted.
// Milliseconds that do not make a whole second yet are kept for the next
// pass of the same entry.
//
// A pass belongs to one entry. When the active entry changes during a wait
// (a window raised without input), the pass ends there: what the leaving
// entry gathered is settled on it at once, so that the log record cut at
// that change holds it, and the next pass counts for the new entry from
// the change on. Nothing of one entry's time passes to another.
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
    bool EntryActive = false;      // an entry is active at the end of the pass
};

struct TActivityOutcome {
    bool IdleEdge = false;      // active before, idle now: close the open record
    int32_t CreditSeconds = 0;  // to add to the entry and to the total
};

// Nothing is credited while a modal window is open, the program's own
// window is in front, the user is idle or no entry is active; the
// accumulator then keeps what it holds.
TActivityOutcome StepActivity(TActivityState& state, const TActivityPass& pass);

// The active entry changes during the wait of Pass (whose Signalled and
// EntryActive are not read: the change is no input, so the idle state
// stays, and the leaving entry is the one credited). Returns the
// seconds to credit to the leaving entry: the time waited so far under the
// rules of StepActivity, and then the whole accumulator, half a second or
// more counting as one, so that a stretch gets its length to the nearest
// second and the accumulator starts empty for the next entry. What the
// accumulator gathered before a pause (a modal window, our own window in
// front) is the leaving entry's too; before an idle edge, nobody's.
int32_t EndPassOnEntryChange(TActivityState& state, const TActivityPass& pass);

}  // namespace kairon

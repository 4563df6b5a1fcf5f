#pragma once
// Scheduling of the program's own background threads.

namespace kairon {

// Puts the calling thread in the idle class (SCHED_IDLE): it gets the
// processor only when nothing else wants it. False when the system refused.
bool LowerCurrentThreadToIdle();

}  // namespace kairon

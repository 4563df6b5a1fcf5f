#pragma once
// Scheduling of the program's own background threads.

namespace kairon {

// Gives the calling thread the lowest priority of ordinary threads (nice 19):
// it yields to everything else, yet still makes progress on a machine kept
// busy, where the idle class (SCHED_IDLE) would starve it for as long as the
// load lasts. False when the system refused.
bool LowerCurrentThreadPriority();

}  // namespace kairon

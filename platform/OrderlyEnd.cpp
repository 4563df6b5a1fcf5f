/*
 * Moves one process-wide state from NotRun to Running to Done, so the end runs at most once,
 * whether main calls RunOrderlyEnd or exit() reaches the atexit handler.
 */
#include "platform/OrderlyEnd.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <unistd.h>

namespace kairon {

namespace {

enum class EndState { NotRun, Running, Done };

EndState gState = EndState::NotRun;
int gExitCode = 0;
OrderlyEndFunction gEndAtExit = nullptr;
int gInterruptedCode = 0;

void EndInExit() {
    if (gState == EndState::Done) return;
    // When exit() comes from inside the running end, the result is the interrupted code; otherwise
    // the end runs now. _exit then skips the later atexit work and every static destructor.
    const int code = gState == EndState::Running ? gInterruptedCode : RunOrderlyEnd(gEndAtExit);
    std::fflush(nullptr);
    _exit(code);
}

}  // namespace

int RunOrderlyEnd(OrderlyEndFunction end) {
    // A second call returns the stored code without running anything. A call from inside the end
    // gets 0, because gExitCode is only set after end() returns.
    if (gState != EndState::NotRun) return gExitCode;
    gState = EndState::Running;
    gExitCode = end();
    gState = EndState::Done;
    return gExitCode;
}

void RunOrderlyEndAtExit(OrderlyEndFunction end, int interruptedCode) {
    gEndAtExit = end;
    gInterruptedCode = interruptedCode;
    if (std::atexit(EndInExit) != 0)
        throw std::runtime_error("The orderly end can't be registered to run at exit");
}

}  // namespace kairon

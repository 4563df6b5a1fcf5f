#pragma once
// The program's orderly end runs exactly once, however the run ends: when the
// program's main gets to it, or when something calls exit() in the middle of
// the run. Qt's X11 layer does that when the connection to the display breaks
// (the end of the user's session): the end then runs inside exit(), before
// the destructors of static objects, and the process ends right after it
// through _exit(), so no static destructor runs on objects the event loop was
// still using. Main thread only.
namespace kairon {

// The end's work; returns the process's exit code.
using OrderlyEndFunction = int (*)();

// Runs `end` unless the orderly end has run already; returns the exit code of
// the end that ran.
int RunOrderlyEnd(OrderlyEndFunction end);

// Registers with atexit that an exit() before the orderly end has run runs
// `end` through RunOrderlyEnd and then ends the process with its exit code.
// An exit() while the end is running can't let it finish: the process ends
// at once with `interruptedCode`. An exit() after the end has run goes on as
// usual. Register after everything the end uses exists: objects made later
// may be destroyed before the handler runs. Throws std::runtime_error when
// the handler can't be registered.
void RunOrderlyEndAtExit(OrderlyEndFunction end, int interruptedCode);

}  // namespace kairon

#pragma once
// Starting a program that may run for long, without a shell and without
// waiting for it, and hearing of its end from the event loop.
//
// The program is a child of this process with an empty signal mask, the
// default SIGPIPE handling and a session of its own, so ending this process
// (or its terminal) does not end it. Its end is seen through a pidfd (a
// check each second where the kernel has none), and the child is reaped
// then, so it never stays a zombie of this process; one that outlives this
// process is adopted by the system's reaper.
//
// Interface thread only (the application object's), where the end is told:
// the watch belongs to the application object, so that none outlives it.
#include <QString>
#include <QStringList>

#include <functional>

namespace kairon {

// Starts Program (looked up on PATH) with Args. False when it could not be
// started (missing, or not executable). Else OnEnd gets its exit code (128 +
// the signal for one a signal ended) from the event loop once it ends,
// however long that takes; never when its end could not be told (another
// part of the process reaped it). Raises std::logic_error, starting
// nothing, on another thread or before the application object exists.
bool StartWatched(const QString& program, const QStringList& args,
                  std::function<void(int exitCode)> onEnd);

}  // namespace kairon

#pragma once
// Running a program for a short while without a shell.
//
// The program is started through an intermediate process: the intermediate
// forks the program, waits at most WaitMs for it, writes what it saw to a
// pipe and ends. A program still running is then an orphan that the
// system's reaper adopts, so it outlives this process, is never killed by
// it and never becomes its zombie; no thread of ours waits for it. The
// program gets an empty signal mask, the default SIGPIPE handling and a
// session of its own, so ending this process (or its terminal) does not
// end it. The caller blocks for at most about WaitMs.
#include <QString>
#include <QStringList>

#include "platform/ProgramLauncher.h"

namespace kairon {

TBriefRun RunProgramBriefly(const QString& program, const QStringList& args, int waitMs);

}  // namespace kairon

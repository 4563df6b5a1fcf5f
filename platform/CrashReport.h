#pragma once
// A crash (a fatal signal) must not let the program go on in a corrupted
// state, and must not save anything: the handler writes a short report and
// ends the process at once. Backups cover what was not saved.
#include <QString>

#include <string>
#include <vector>

namespace kairon {

// Installs handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT that
// append a one-line report to reportFile and to standard error, then end the
// process with exit code 128 + the signal number, after removing
// RemovedFiles (full paths, at most four). The handlers run on an alternate
// stack of the calling thread, so a stack overflow of that thread is reported
// too; call it from the main thread.
void InstallCrashReport(const QString& reportFile,
                        const std::vector<std::string>& removedFiles = {});

}  // namespace kairon

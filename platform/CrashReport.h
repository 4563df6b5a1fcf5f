#pragma once
// A crash (a fatal signal) must not let the program go on in a corrupted
// state, and must not save anything: the handler writes a short report and
// ends the process at once. Backups cover what was not saved.
#include <QString>

namespace kairon {

// Installs handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT that
// append a one-line report to reportFile and to standard error, then end the
// process with exit code 128 + the signal number. The handlers run on an
// alternate stack of the calling thread, so a stack overflow of that thread
// is reported too; call it from the main thread.
void InstallCrashReport(const QString& reportFile);

}  // namespace kairon

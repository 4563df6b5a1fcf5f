/*
 * Runs a program through a forked intermediate. The intermediate forks the program, learns through
 * a close-on-exec pipe whether execv succeeded, polls waitpid for at most waitMs, then writes one
 * Report to a second pipe and ends. The caller reads that Report, reaps the intermediate and turns
 * the Report into a TBriefRun. Any failure before a whole Report arrives gives the
 * value-initialized TBriefRun ({}). Neither process waits for a program still running past the
 * deadline.
 */
#include "platform/BriefRun.h"

#include "platform/ChildExec.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <ctime>

namespace kairon {

namespace {

// What the intermediate writes to the pipe.
struct Report {
    // A TBriefRun::Outcome held as int, so the struct can go through the pipe as raw bytes.
    int outcome;
    int exitCode;
};

// The longest sleep between two WNOHANG checks, so an end is noticed within about 10 ms.
constexpr int kPollStepMs = 10;

long MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // A monotonic clock, so a change of the wall clock cannot move the deadline.
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// The intermediate: starts the program, waits at most WaitMs, reports, ends.
[[noreturn]] void RunIntermediate(const TChildCommand& command, int waitMs, int reportFd) {
    // NotStarted until the exec is seen to succeed, so every early exit reports that outcome.
    Report report{static_cast<int>(TBriefRun::Outcome::NotStarted), 0};
    int execError[2];
    if (pipe2(execError, O_CLOEXEC) != 0) {
        WriteAll(reportFd, &report, sizeof report);
        // _exit, not exit: the forked copy of a threaded process must not run atexit handlers or
        // flush inherited stdio buffers.
        _exit(0);
    }
    const pid_t program = fork();
    if (program == 0) {
        close(execError[0]);
        close(reportFd);
        ExecChild(command, execError[1]);
    }
    // The intermediate's write end is closed, so the read in ExecSucceeded sees end of file once
    // exec closes the program's copy.
    close(execError[1]);
    if (program < 0 || !ExecSucceeded(execError[0])) {
        // A forked child whose exec failed has already ended with 127; reaping it leaves no
        // zombie.
        if (program > 0) waitpid(program, nullptr, 0);
        WriteAll(reportFd, &report, sizeof report);
        _exit(0);
    }
    report.outcome = static_cast<int>(TBriefRun::Outcome::StillRunning);
    // The deadline is fixed once. With waitMs 1000 and a program ending at 300 ms, the end is seen
    // within about 10 ms after that.
    const long deadline = MonotonicMs() + waitMs;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(program, &status, WNOHANG);
        if (ended == program) {
            report.outcome = static_cast<int>(TBriefRun::Outcome::Finished);
            report.exitCode = ExitCodeOf(status);
            break;
        }
        const long left = deadline - MonotonicMs();
        if (left <= 0) break;
        // poll with no descriptors is a sleep of at most the time left, e.g. 4 ms when 4 remain.
        poll(nullptr, 0, static_cast<int>(left < kPollStepMs ? left : kPollStepMs));
    }
    WriteAll(reportFd, &report, sizeof report);
    _exit(0);
}

}  // namespace

TBriefRun RunProgramBriefly(const QString& program, const QStringList& args, int waitMs) {
    const TChildCommand command(program, args);
    if (!command.Found()) return {};

    int reportPipe[2];
    if (pipe2(reportPipe, O_CLOEXEC) != 0) return {};
    const pid_t intermediate = fork();
    if (intermediate == 0) {
        close(reportPipe[0]);
        RunIntermediate(command, waitMs, reportPipe[1]);
    }
    // Closing this copy of the write end lets read return 0 once the intermediate ends, even if it
    // wrote nothing.
    close(reportPipe[1]);
    Report report{static_cast<int>(TBriefRun::Outcome::NotStarted), 0};
    size_t got = 0;
    // A failed fork leaves got at zero, which returns {} below.
    if (intermediate > 0) {
        char* bytes = reinterpret_cast<char*>(&report);
        // A short read is continued and EINTR retried until the whole Report has arrived.
        while (got < sizeof report) {
            const ssize_t n = read(reportPipe[0], bytes + got, sizeof report - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // The intermediate ends right after its report, so this wait is short and leaves no
        // zombie.
        while (waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    close(reportPipe[0]);
    // A partial or missing report counts as a failed run.
    if (got != sizeof report) return {};
    return {static_cast<TBriefRun::Outcome>(report.outcome), report.exitCode};
}

}  // namespace kairon

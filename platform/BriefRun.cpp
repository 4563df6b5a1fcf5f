#include "platform/BriefRun.h"

#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <ctime>

#include <string>
#include <vector>

namespace kairon {

namespace {

// What the intermediate writes to the pipe.
struct Report {
    int outcome;
    int exitCode;
};

constexpr int kPollStepMs = 10;

bool WriteAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

long MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// The program's side, in the grandchild: only async-signal-safe calls, since
// this process is a fork of a threaded one.
[[noreturn]] void ExecProgram(const char* path, char* const* argv, int execErrorFd) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    setsid();
    execv(path, argv);
    const int error = errno;
    WriteAll(execErrorFd, &error, sizeof error);
    _exit(127);
}

// Whether the exec succeeded: the error pipe closes on exec without a word.
bool ExecSucceeded(int execErrorFd) {
    int error = 0;
    ssize_t got;
    while ((got = read(execErrorFd, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    return got == 0;
}

// The intermediate: starts the program, waits at most WaitMs, reports, ends.
[[noreturn]] void RunIntermediate(const char* path, char* const* argv, int waitMs, int reportFd) {
    Report report{static_cast<int>(TBriefRun::Outcome::NotStarted), 0};
    int execError[2];
    if (pipe2(execError, O_CLOEXEC) != 0) {
        WriteAll(reportFd, &report, sizeof report);
        _exit(0);
    }
    const pid_t program = fork();
    if (program == 0) {
        close(execError[0]);
        close(reportFd);
        ExecProgram(path, argv, execError[1]);
    }
    close(execError[1]);
    if (program < 0 || !ExecSucceeded(execError[0])) {
        if (program > 0) waitpid(program, nullptr, 0);
        WriteAll(reportFd, &report, sizeof report);
        _exit(0);
    }
    report.outcome = static_cast<int>(TBriefRun::Outcome::StillRunning);
    const long deadline = MonotonicMs() + waitMs;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(program, &status, WNOHANG);
        if (ended == program) {
            report.outcome = static_cast<int>(TBriefRun::Outcome::Finished);
            report.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        const long left = deadline - MonotonicMs();
        if (left <= 0) break;
        poll(nullptr, 0, static_cast<int>(left < kPollStepMs ? left : kPollStepMs));
    }
    WriteAll(reportFd, &report, sizeof report);
    _exit(0);
}

}  // namespace

TBriefRun RunProgramBriefly(const QString& program, const QStringList& args, int waitMs) {
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) return {};
    // Everything the forked processes use is made before the fork.
    const std::string path = QFile::encodeName(found).toStdString();
    std::vector<std::string> words{QFile::encodeName(program).toStdString()};
    for (const QString& arg : args) words.push_back(arg.toLocal8Bit().toStdString());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int reportPipe[2];
    if (pipe2(reportPipe, O_CLOEXEC) != 0) return {};
    const pid_t intermediate = fork();
    if (intermediate == 0) {
        close(reportPipe[0]);
        RunIntermediate(path.c_str(), argv.data(), waitMs, reportPipe[1]);
    }
    close(reportPipe[1]);
    Report report{static_cast<int>(TBriefRun::Outcome::NotStarted), 0};
    size_t got = 0;
    if (intermediate > 0) {
        char* bytes = reinterpret_cast<char*>(&report);
        while (got < sizeof report) {
            const ssize_t n = read(reportPipe[0], bytes + got, sizeof report - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        while (waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    close(reportPipe[0]);
    if (got != sizeof report) return {};
    return {static_cast<TBriefRun::Outcome>(report.outcome), report.exitCode};
}

}  // namespace kairon

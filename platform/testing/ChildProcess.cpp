/*
 * Forks a child that runs the test body and exits with its result. A pipe links the two, and only
 * the child keeps its write end, so one byte on it marks readiness. The parent reaps the child
 * once, through WaitForExit or Kill, and reaped_ stops any second wait or kill.
 */
#include "platform/testing/ChildProcess.h"

#include "platform/testing/PollUntil.h"

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kairon {

ChildProcess::ChildProcess(const Body& body) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        close(fds[0]);
        const int readyFd = fds[1];
        // Kept when body throws, so the child then exits with kChildThrew.
        int code = kChildThrew;
        try {
            code = body([readyFd] {
                const char byte = 1;
                (void)!write(readyFd, &byte, 1);
            });
        } catch (...) {
        }
        // _exit skips the atexit handlers and static destructors that the child inherited from the
        // parent.
        _exit(code);
    }
    close(fds[1]);
    readyPipe_ = fds[0];
}

ChildProcess::~ChildProcess() {
    if (!reaped_) Kill();
    close(readyPipe_);
}

bool ChildProcess::WaitUntilReady(std::chrono::milliseconds timeout) {
    pollfd entry{readyPipe_, POLLIN, 0};
    if (poll(&entry, 1, static_cast<int>(timeout.count())) != 1) return false;
    char byte = 0;
    // When the child ends without calling ready, poll reports the hang-up and read returns 0, so
    // the answer is false.
    return read(readyPipe_, &byte, 1) == 1;
}

int ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    if (!reaped_ &&
        !PollUntil([this] { return waitpid(pid_, &status_, WNOHANG) == pid_; }, timeout)) {
        timedOut_ = true;
        Kill();
    }
    reaped_ = true;
    if (timedOut_) return kStillRunning;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

void ChildProcess::Kill() {
    if (reaped_) return;
    kill(pid_, SIGKILL);
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
}

}  // namespace kairon

#pragma once
// Runs a piece of a test in a forked child process, for tests of objects that
// processes share. The child's body returns its exit code (an escaping
// exception ends it with kChildThrew); it may call `ready` once to let the
// parent's WaitUntilReady return. A child still running when the object is
// destroyed, or when WaitForExit gives up on it, is killed.
#include <chrono>
#include <functional>

#include <sys/types.h>

namespace kairon {

class ChildProcess {
public:
    static constexpr int kChildThrew = 101;
    // What WaitForExit gives for a child that outlived the wait.
    static constexpr int kStillRunning = -1;
    using Body = std::function<int(const std::function<void()>& ready)>;

    explicit ChildProcess(const Body& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // True once the child has called `ready`; false on time-out or its end.
    bool WaitUntilReady(std::chrono::milliseconds timeout);
    // The child's exit code, or 128 + the signal that ended it; kStillRunning
    // when it has not ended by the deadline (it is killed then).
    int WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    pid_t Pid() const { return pid_; }
    // Ends the child at once, as a crash would.
    void Kill();

private:
    pid_t pid_ = -1;
    int readyPipe_ = -1;
    bool reaped_ = false;
    bool timedOut_ = false;
    int status_ = 0;
};

}  // namespace kairon

/*
 * Starts a program as a child process and reports its exit code from the Qt event loop.
 * StartWatched first checks that it runs on the application thread, then forks. A close-on-exec
 * pipe tells it whether exec succeeded, and a child whose exec failed is reaped at once. A started
 * child is handed to a TChildWatch, which the application object owns. The watch waits on a pidfd
 * socket notifier, or on a one-second timer, reaps the child with non-blocking waitpid, calls
 * OnEnd and deletes itself.
 */
#include "platform/WatchedRun.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <stdexcept>

#include "platform/ChildExec.h"

namespace kairon {

namespace {

// Polling period of the timer, used only when pidfd_open fails.
constexpr int kCheckIntervalMs = 1000;  // without a pidfd

// Waits for one child from the event loop; deletes itself once it ended.
// Owned by the application, so that none outlives it.
class TChildWatch final : public QObject {
public:
    TChildWatch(pid_t child, std::function<void(int)> onEnd)
        : QObject(QCoreApplication::instance()), child_(child), onEnd_(std::move(onEnd)) {
        // pidfd_open is reached through syscall; a negative result selects the timer path below.
        pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
        if (pidfd_ >= 0) {
            notifier_ = new QSocketNotifier(pidfd_, QSocketNotifier::Read, this);
            connect(notifier_, &QSocketNotifier::activated, this, &TChildWatch::Check);
        } else {
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, &TChildWatch::Check);
            timer->start(kCheckIntervalMs);
        }
    }
    ~TChildWatch() override {
        delete notifier_;  // before its descriptor goes
        if (pidfd_ >= 0) close(pidfd_);
    }

private:
    void Check() {
        int status = 0;
        pid_t ended;
        // Retries a waitpid that a signal interrupted; WNOHANG makes it return 0 at once while the
        // child still runs.
        while ((ended = waitpid(child_, &status, WNOHANG)) < 0 && errno == EINTR) {
        }
        if (ended == 0) return;  // still running
        // Disabled at once so that the still-readable pidfd does not fire again before deleteLater
        // takes effect.
        if (notifier_ != nullptr) notifier_->setEnabled(false);
        deleteLater();
        // A negative result, such as ECHILD when another part of the process reaped the child,
        // deletes the watch without calling OnEnd.
        if (ended == child_) onEnd_(ExitCodeOf(status));
    }

    pid_t child_;
    std::function<void(int)> onEnd_;
    int pidfd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace

bool StartWatched(const QString& program, const QStringList& args,
                  std::function<void(int exitCode)> onEnd) {
    const QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread())
        throw std::logic_error("StartWatched: a watch is started on the interface thread only");
    const TChildCommand command(program, args);
    if (!command.Found()) return false;
    int execError[2];
    // With O_CLOEXEC, both pipe ends close in the child once exec succeeds; ExecSucceeded reads
    // the read end to learn the outcome.
    if (pipe2(execError, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    // Only the child gets 0 from fork; it drops its read end and hands the write end to ExecChild.
    if (child == 0) {
        close(execError[0]);
        ExecChild(command, execError[1]);
    }
    // The parent closes its copy of the write end, so a read sees end of file once the child's
    // copy closes.
    close(execError[1]);
    // A failed fork (-1) counts as not started, and the pipe is then not read at all.
    const bool started = child > 0 && ExecSucceeded(execError[0]);
    close(execError[0]);
    // A child whose exec failed is reaped here with a blocking wait, so it never stays a zombie.
    if (child > 0 && !started) {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (!started) return false;
    // The watch is not kept here: its parent is the application object, and it deletes itself once
    // the child has ended.
    new TChildWatch(child, std::move(onEnd));
    return true;
}

}  // namespace kairon

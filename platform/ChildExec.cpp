/*
 * Builds everything execv needs before the fork, so the forked child only makes calls that
 * allocate nothing. ExecChild and ExecSucceeded share a close-on-exec pipe: a failed exec leaves
 * errno on it, a successful one leaves nothing.
 */
#include "platform/ChildExec.h"

#include <QFile>
#include <QStandardPaths>

#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace kairon {

TChildCommand::TChildCommand(const QString& program, const QStringList& args) {
    const QString found = QStandardPaths::findExecutable(program);
    // An empty result leaves path_ empty, so Found() is false and no argument vector is built.
    if (found.isEmpty()) return;
    path_ = QFile::encodeName(found).toStdString();
    // argv[0] is the name as given, not the path found on PATH.
    words_.push_back(QFile::encodeName(program).toStdString());
    for (const QString& arg : args) words_.push_back(arg.toLocal8Bit().toStdString());
    // Pointers are taken only after every word is in words_, since a later push_back could move
    // the strings.
    for (std::string& word : words_) argv_.push_back(word.data());
    argv_.push_back(nullptr);
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        // EINTR is retried; a 0 return counts as failure, so the loop cannot spin.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void ExecChild(const TChildCommand& command, int execErrorFd) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    setsid();
    execv(command.Path(), command.Argv());
    const int error = errno;
    // Reached only when execv failed. errno is saved first, since the write may change it.
    WriteAll(execErrorFd, &error, sizeof error);
    _exit(127);
}

bool ExecSucceeded(int execErrorFd) {
    int error = 0;
    ssize_t got;
    while ((got = read(execErrorFd, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    // End of file with no bytes means the pipe closed on exec; bytes read mean the exec failed.
    return got == 0;
}

int ExitCodeOf(int waitStatus) {
    // A program ended by SIGTERM (15) gives 143.
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

}  // namespace kairon

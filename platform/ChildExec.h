#pragma once
// Starting a program without a shell from a forked child of this threaded
// process, where only async-signal-safe calls may run: everything the child
// needs is made before the fork.
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace kairon {

// Program's path on PATH and its argument vector.
class TChildCommand {
public:
    TChildCommand(const QString& program, const QStringList& args);
    TChildCommand(const TChildCommand&) = delete;
    TChildCommand& operator=(const TChildCommand&) = delete;

    // False when the program is not on PATH.
    bool Found() const { return !path_.empty(); }
    const char* Path() const { return path_.c_str(); }
    char* const* Argv() const { return argv_.data(); }

private:
    std::string path_;
    std::vector<std::string> words_;
    std::vector<char*> argv_;  // into words_, ending in nullptr
};

// Writes all of Data; false on an error.
bool WriteAll(int fd, const void* data, size_t size);

// In the child: gives the program an empty signal mask, the default SIGPIPE
// handling and a session of its own (so ending this process, or its
// terminal, does not end it) and executes it. When that fails, writes errno
// to ExecErrorFd (a close-on-exec pipe) and ends with 127.
[[noreturn]] void ExecChild(const TChildCommand& command, int execErrorFd);

// In the parent, on the read end of that pipe: whether the exec succeeded
// (the pipe closed on exec without a word).
bool ExecSucceeded(int execErrorFd);

// A wait status as a shell tells it: the exit code, or 128 + the signal
// that ended the program.
int ExitCodeOf(int waitStatus);

}  // namespace kairon

/*
 * Installs one handler for five fatal signals. The handler writes a report to standard error,
 * appends it to a report file when a path was given, unlinks up to four files and ends with 128
 * plus the signal number. All paths are copied into fixed buffers at install time, since the
 * handler must not allocate. It runs on a static alternate stack and is reset to the default
 * action after its first run.
 */
#include "platform/CrashReport.h"

#include <QFile>

#include <csignal>
#include <ctime>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kairon {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Empty when no path was given or the path did not fit; the handler then writes to standard error
// only.
char gReportPath[4096] = {};
// A stack overflow leaves no room for the handler on the overflowed stack.
alignas(16) char gAlternateStack[64 * 1024];
// Files the crash removes: the shared objects a hook of another program
// would otherwise go on using.
constexpr size_t kMaxRemovedFiles = 4;
// The handler skips slots left empty, whether unused or holding a path too long to fit.
char gRemovedFiles[kMaxRemovedFiles][256] = {};

// The fixed buffer takes Text when it fits with its terminator.
template <size_t N>
void CopyIfFits(char (&buffer)[N], const QByteArray& text) {
    // A text of N bytes or more is dropped and the buffer is left as it was; the one extra byte
    // copied is QByteArray's terminator.
    if (static_cast<size_t>(text.size()) < N)
        std::memcpy(buffer, text.constData(), static_cast<size_t>(text.size()) + 1);
}

// Only async-signal-safe calls below.
void WriteText(int fd, const char* text) {
    [[maybe_unused]] ssize_t ignored = write(fd, text, strlen(text));
}

void WriteNumber(int fd, long value) {
    char digits[24];
    int n = 0;
    if (value < 0) value = -value;
    // Digits come out least significant first and are reversed below; the do/while writes "0" for
    // zero.
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 23);
    char text[24];
    for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
    text[n] = '\0';
    WriteText(fd, text);
}

void WriteReport(int fd, int signalNumber) {
    WriteText(fd, "Tempiro Desk Chronicle ended after a serious program error (signal ");
    WriteNumber(fd, signalNumber);
    WriteText(fd, ", process ");
    WriteNumber(fd, getpid());
    WriteText(fd, ", time ");
    WriteNumber(fd, static_cast<long>(time(nullptr)));
    WriteText(fd, "). Unsaved changes were not saved.\n");
}

void OnFatalSignal(int signalNumber) {
    WriteReport(STDERR_FILENO, signalNumber);
    if (gReportPath[0] != '\0') {
        // O_APPEND keeps earlier reports; O_NOFOLLOW refuses a symbolic link as the last part of
        // the path.
        const int fd = open(gReportPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            WriteReport(fd, signalNumber);
            close(fd);
        }
    }
    for (const char* file : gRemovedFiles)
        if (file[0] != '\0') unlink(file);
    // _exit runs no atexit handlers or destructors, so nothing more runs in the corrupted process;
    // SIGSEGV (11) ends it with 139.
    _exit(128 + signalNumber);
}

}  // namespace

void InstallCrashReport(const QString& reportFile, const std::vector<std::string>& removedFiles) {
    CopyIfFits(gReportPath, QFile::encodeName(reportFile));
    for (size_t i = 0; i < removedFiles.size() && i < kMaxRemovedFiles; ++i)
        CopyIfFits(gRemovedFiles[i], QByteArray::fromStdString(removedFiles[i]));
    stack_t alternate{};
    alternate.ss_sp = gAlternateStack;
    alternate.ss_size = sizeof gAlternateStack;
    // Sets only the calling thread's alternate stack; SA_ONSTACK uses it when that thread takes
    // the signal.
    sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: a second fault inside the handler takes the default action instead of entering
    // it again.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int signalNumber : kFatalSignals) sigaction(signalNumber, &action, nullptr);
}

}  // namespace kairon

/*
 * Uses a self-pipe: the handler writes the signal number as one byte into a nonblocking pipe. A
 * QSocketNotifier on the read end drains the pipe on the owning thread and emits received for each
 * byte. The pipe lives in file-scope state, which is why the constructor refuses a second instance
 * and the destructor resets both ends to -1.
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace kairon {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int gPipe[2] = {-1, -1};

void OnSignal(int signalNumber) {
    // errno is saved and restored so the interrupted code never sees it changed by the write.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // When the pipe is full, the nonblocking write fails and that signal is dropped instead of
    // blocking inside the handler.
    [[maybe_unused]] ssize_t ignored = write(gPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (gPipe[0] != -1) throw std::logic_error("termination signals are already watched");
    if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the signal pipe");
    notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the handler resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kSignals) sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    // Handlers go back to the default before the pipe closes, so a late signal takes its default
    // action instead of writing to a closed descriptor.
    for (int signalNumber : kSignals) std::signal(signalNumber, SIG_DFL);
    delete notifier_;
    close(gPipe[0]);
    close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void TerminationSignals::readPipe() {
    // Reads until the nonblocking pipe is empty, so several signals that arrive before one
    // activation each emit their own received.
    unsigned char byte = 0;
    while (read(gPipe[0], &byte, 1) == 1) emit received(byte);
}

}  // namespace kairon

#pragma once
// How a test waits for a state that another thread, process, the window
// manager or the event loop brings about: it looks at the condition until it
// holds or the deadline has passed, and says which, so a wait that never ends
// fails the test instead of hanging it. On the thread of a Qt application it
// serves that thread's events between looks (a window to be exposed, a
// process's end, a queued call need them); elsewhere it sleeps a moment.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <chrono>
#include <functional>
#include <thread>

namespace kairon {

// Long enough for a loaded machine under a sanitizer, far below the test
// runner's own time limit.
inline constexpr std::chrono::milliseconds kPollDeadline{20000};

inline bool PollUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = kPollDeadline) {
    const QDeadlineTimer deadline(timeout);
    const QCoreApplication* app = QCoreApplication::instance();
    const bool servesEvents = app != nullptr && QThread::currentThread() == app->thread();
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        if (servesEvents) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace kairon

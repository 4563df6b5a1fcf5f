#pragma once
// Runs the event loop until a condition holds or the time is up.
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

namespace kairon {

inline bool ProcessEventsUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace kairon

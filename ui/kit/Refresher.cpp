/*
 * Keeps a queue of keyed calls and posts one private message per accepted post; the message's
 * handler runs the whole queue. Each entry carries a serial so Run can tell, after a call returns,
 * whether the front entry is still the one it ran.
 */
#include "ui/kit/Refresher.h"

#include <QEvent>
#include <QPointer>
#include <stdexcept>

#include "tracking/AppErrorHandler.h"
#include "ui/kit/PrivateMessages.h"

namespace kairon {

void TRefresher::PostKeyed(Key key, std::function<void()> call) {
    // Also drops a post of the call now running, which stays at the front until it returns.
    if (IsKeyPosted(key)) return;
    queue_.push_back({key, std::move(call), nextSerial_++});
    PostPrivateMessage(this, WM_REFRESHER);
}

bool TRefresher::IsKeyPosted(Key key) const {
    for (const Entry& entry : queue_)
        if (entry.key == key) return true;
    return false;
}

void TRefresher::Clear() { queue_.clear(); }

bool TRefresher::event(QEvent* event) {
    if (PrivateMessageOf(event) == WM_REFRESHER) {
        Run();
        return true;
    }
    return QObject::event(event);
}

void TRefresher::Run() {
    if (running_) return;  // the outer run takes what was queued meanwhile
    running_ = true;
    // Notes whether the call deleted this refresher.
    const QPointer<TRefresher> alive(this);
    while (!queue_.empty()) {
        const uint64_t serial = queue_.front().serial;
        // A copy: the call may Clear or post, changing the deque under a reference.
        const std::function<void()> call = queue_.front().call;
        try {
            call();
        } catch (const std::exception& e) {
            if (alive) ReportUncaughtException(this, e);
        } catch (...) {
            if (alive) ReportUncaughtException(this, EUnknownException());
        }
        if (!alive) return;  // the call closed the window that owned the queue
        // If the call cleared the queue and posted a new entry, the front has a new serial and is
        // kept.
        if (!queue_.empty() && queue_.front().serial == serial) queue_.pop_front();
    }
    running_ = false;
}

}  // namespace kairon

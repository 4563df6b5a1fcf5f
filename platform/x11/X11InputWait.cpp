// X11WindowSystem's wait for input: an alarm on the idle-time counter and a
// sleep on the connection's socket.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>

#include "platform/x11/X11IdleAlarm.h"
#include "platform/x11/X11WindowSystem.h"

namespace kairon {

bool X11WindowSystem::WatchInput() {
    if (!idleAlarmTried_) {
        idleAlarmTried_ = true;
        idleAlarm_ = TX11IdleAlarm::Create(connection_);
    }
    if (!idleAlarm_ || interrupt_ < 0) return false;
    // A screen saver that starts or stops ends the wait too.
    FollowChanges();
    ReadEvents();
    inputSeen_ = false;
    return idleAlarm_->Arm();
}

void X11WindowSystem::WaitForInput(std::chrono::milliseconds timeout) {
    using std::chrono::steady_clock;
    const std::optional<int> saver = followed_.ScreenSaver;
    const steady_clock::time_point deadline = steady_clock::now() + timeout;
    for (;;) {
        ReadEvents();
        if (inputSeen_ || followed_.ScreenSaver != saver || xcb_connection_has_error(connection_))
            return;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0) return;
        pollfd sources[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0},
                             {interrupt_, POLLIN, 0}};
        if (poll(sources, 2, int(std::min<long long>(left, INT_MAX))) < 0 && errno != EINTR) return;
        if (sources[1].revents != 0) {
            eventfd_t count = 0;
            eventfd_read(interrupt_, &count);
            return;
        }
    }
}

void X11WindowSystem::InterruptWait() {
    if (interrupt_ >= 0) eventfd_write(interrupt_, 1);
}

}  // namespace kairon

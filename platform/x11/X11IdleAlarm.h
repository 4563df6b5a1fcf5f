#pragma once
// An alarm on the X server's IDLETIME counter (the SYNC extension): the
// milliseconds since the last input of any device, which every key, button
// and pointer move sets back to 0, synthetic (XTEST) moves and warps
// included. Armed, it sends one AlarmNotify event as soon as the counter
// falls below what it was when armed, that is at the first input after
// Arm; a thread can then sleep on the connection instead of looking for
// input again and again.
//
// It uses the connection of the X11WindowSystem that owns it and, like it,
// belongs to one thread.
#include <xcb/xcb.h>

#include <cstdint>
#include <memory>

namespace kairon {

class TX11IdleAlarm {
public:
    // nullptr when the server has no SYNC extension or no IDLETIME counter.
    static std::unique_ptr<TX11IdleAlarm> Create(xcb_connection_t* connection);
    ~TX11IdleAlarm();
    TX11IdleAlarm(const TX11IdleAlarm&) = delete;
    TX11IdleAlarm& operator=(const TX11IdleAlarm&) = delete;

    // Arms the alarm for the next input (requests flushed); false when the
    // counter can't be read.
    bool Arm();
    // Event is this alarm's notification of the last Arm.
    bool IsNotification(const xcb_generic_event_t* event) const;

private:
    TX11IdleAlarm(xcb_connection_t* connection, uint32_t counter, uint8_t firstEvent);

    xcb_connection_t* connection_;
    uint32_t counter_;
    uint32_t alarm_ = 0;  // made at the first Arm
    int64_t armedBelow_ = 0;
    uint8_t firstEvent_;
};

}  // namespace kairon

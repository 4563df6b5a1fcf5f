#include "platform/x11/X11IdleAlarm.h"

#include "platform/x11/XcbReply.h"

#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

namespace kairon {

namespace {

constexpr char kIdleCounterName[] = "IDLETIME";

// Read from the reply's bytes: xcb's iterator over the list pads each entry
// wrongly (the protocol pads name and length together to 4 bytes), so every
// name after the first comes out shifted.
uint32_t FindIdleCounter(xcb_connection_t* connection) {
    XcbReply<xcb_sync_list_system_counters_reply_t> counters(xcb_sync_list_system_counters_reply(
        connection, xcb_sync_list_system_counters(connection), nullptr));
    if (!counters) return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(counters.get());
    const size_t end = sizeof(xcb_sync_list_system_counters_reply_t) + 4 * size_t(counters->length);
    size_t at = sizeof(xcb_sync_list_system_counters_reply_t);
    const size_t nameLength = std::strlen(kIdleCounterName);
    // Each entry: the counter (4 bytes), its resolution (8), the name's
    // length (2) and the name, padded so that length and name fill 4-byte units.
    for (uint32_t i = 0; i < counters->counters_len && at + 14 <= end; ++i) {
        uint32_t counter = 0;
        uint16_t length = 0;
        std::memcpy(&counter, bytes + at, 4);
        std::memcpy(&length, bytes + at + 12, 2);
        if (at + 14 + length > end) return 0;
        if (length == nameLength && std::memcmp(bytes + at + 14, kIdleCounterName, length) == 0)
            return counter;
        at += 12 + ((2 + size_t(length) + 3) & ~size_t(3));
    }
    return 0;
}

// An alarm that fires once while the counter is at or below Below; the next
// Arm sets it again.
template <typename Values>
Values AlarmValues(uint32_t counter, int64_t below) {
    Values values{};
    values.counter = counter;
    values.valueType = XCB_SYNC_VALUETYPE_ABSOLUTE;
    values.value = {int32_t(below >> 32), uint32_t(below & 0xFFFFFFFF)};
    values.testType = XCB_SYNC_TESTTYPE_NEGATIVE_COMPARISON;
    values.delta = {0, 0};
    values.events = 1;
    return values;
}

constexpr uint32_t kAlarmMask = XCB_SYNC_CA_COUNTER | XCB_SYNC_CA_VALUE_TYPE | XCB_SYNC_CA_VALUE |
                                XCB_SYNC_CA_TEST_TYPE | XCB_SYNC_CA_DELTA | XCB_SYNC_CA_EVENTS;

}  // namespace

std::unique_ptr<TX11IdleAlarm> TX11IdleAlarm::Create(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* sync = xcb_get_extension_data(connection, &xcb_sync_id);
    if (sync == nullptr || !sync->present) return nullptr;
    XcbReply<xcb_sync_initialize_reply_t> version(xcb_sync_initialize_reply(
        connection, xcb_sync_initialize(connection, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION),
        nullptr));
    if (!version) return nullptr;
    const uint32_t counter = FindIdleCounter(connection);
    if (counter == 0) return nullptr;
    return std::unique_ptr<TX11IdleAlarm>(
        new TX11IdleAlarm(connection, counter, sync->first_event));
}

TX11IdleAlarm::TX11IdleAlarm(xcb_connection_t* connection, uint32_t counter, uint8_t firstEvent)
    : connection_(connection), counter_(counter), firstEvent_(firstEvent) {}

TX11IdleAlarm::~TX11IdleAlarm() {
    if (alarm_ == 0) return;
    xcb_sync_destroy_alarm(connection_, alarm_);
    xcb_flush(connection_);
}

bool TX11IdleAlarm::Arm() {
    XcbReply<xcb_sync_query_counter_reply_t> idle(xcb_sync_query_counter_reply(
        connection_, xcb_sync_query_counter(connection_, counter_), nullptr));
    if (!idle) return false;
    // Fires at or below the value: a millisecond below the counter, so that it
    // does not fire as soon as it is set, but at least 1, so that input that
    // comes just now still counts when the server looks (it may fire at once
    // then, which costs one look more).
    const int64_t now = int64_t(idle->counter_value.hi) << 32 | idle->counter_value.lo;
    const int64_t below = std::max<int64_t>(now - 1, 1);
    armedBelow_ = below;
    if (alarm_ == 0) {
        alarm_ = xcb_generate_id(connection_);
        const auto values = AlarmValues<xcb_sync_create_alarm_value_list_t>(counter_, below);
        xcb_sync_create_alarm_aux(connection_, alarm_, kAlarmMask, &values);
    } else {
        const auto values = AlarmValues<xcb_sync_change_alarm_value_list_t>(counter_, below);
        xcb_sync_change_alarm_aux(connection_, alarm_, kAlarmMask, &values);
    }
    return xcb_flush(connection_) > 0;
}

bool TX11IdleAlarm::IsNotification(const xcb_generic_event_t* event) const {
    if ((event->response_type & 0x7f) != firstEvent_ + XCB_SYNC_ALARM_NOTIFY) return false;
    // One of an earlier arming may still come after the next Arm.
    const auto* notify = reinterpret_cast<const xcb_sync_alarm_notify_event_t*>(event);
    const int64_t value = int64_t(notify->alarm_value.hi) << 32 | notify->alarm_value.lo;
    return notify->alarm == alarm_ && value == armedBelow_;
}

}  // namespace kairon

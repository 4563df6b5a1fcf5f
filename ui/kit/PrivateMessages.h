#pragma once
// The program's private window messages. Every one is posted, never sent,
// as a QEvent of its own type, and carries no parameters. Messages that the
// model posts to every form are declared in model/Broadcast.h.
#include <QEvent>

#include "model/Broadcast.h"

namespace kairon {

inline constexpr int WM_USER = 0x400;
// The refresher's own event: run the queued calls.
inline constexpr int WM_REFRESHER = WM_USER + 87;
// The indicator: rebuild the to-do list.
inline constexpr int WM_REFRESHTODO = WM_USER + 337;
// The indicator: apply the stored HideIndicator setting.
inline constexpr int WM_APPLYHIDE = WM_USER + 338;
// The database export dialog: run the export.
inline constexpr int WM_STARTEXPORT = WM_USER + 534;

// The event type that carries Message.
constexpr QEvent::Type PrivateEventType(int message) {
    return static_cast<QEvent::Type>(QEvent::User + (message - WM_USER));
}

// The message an event carries, or 0 when it is not a private message.
inline int PrivateMessageOf(const QEvent* event) {
    const int type = event->type();
    if (type < QEvent::User || type > QEvent::MaxUser) return 0;
    return type - QEvent::User + WM_USER;
}

// Queues Message for Receiver.
void PostPrivateMessage(QObject* receiver, int message);

}  // namespace kairon

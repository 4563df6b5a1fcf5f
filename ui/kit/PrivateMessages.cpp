/*
 * Posts a parameterless private-message event to the receiver's queue.
 */
#include "ui/kit/PrivateMessages.h"

#include <QCoreApplication>

namespace kairon {

void PostPrivateMessage(QObject* receiver, int message) {
    QCoreApplication::postEvent(receiver, new QEvent(PrivateEventType(message)));
}

}  // namespace kairon

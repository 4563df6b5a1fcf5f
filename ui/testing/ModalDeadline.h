#pragma once
// Closes whatever modal window is open once the poll deadline has passed, so
// a test whose answerer never ran fails instead of waiting in that window's
// loop for ever.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/testing/PollUntil.h"

namespace kairon {

class ModalDeadline {
public:
    ModalDeadline() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        timer_.start(kPollDeadline);
    }

private:
    QTimer timer_;
};

}  // namespace kairon

#pragma once
// Acts on every modal dialog of type Dialog that comes up while it lives,
// once per dialog, from inside its modal loop; a dialog its act leaves open
// is closed at the poll deadline, so the test fails instead of hanging.
#include <QApplication>
#include <QTimer>

#include <functional>
#include <utility>

#include "ui/testing/ModalDeadline.h"

namespace kairon {

template <class Dialog>
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(Dialog&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog == last_ || !dialog->isVisible()) return;
            last_ = dialog;
            ++seen;
            act_(*dialog);
        });
        timer_.start(5);
    }
    int seen = 0;

private:
    std::function<void(Dialog&)> act_;
    QTimer timer_;
    Dialog* last_ = nullptr;
    ModalDeadline deadline_;
};

}  // namespace kairon

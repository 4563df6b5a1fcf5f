#pragma once
// Layout checks shared by the screenshot tests.
#include <QWidget>

namespace kairon {

// True when every shown leaf widget under Root whose height follows its
// width (a wrapped label, a wrapping check box) is at least that tall, so no
// wrapped line is cut off.
inline bool WrappedTextsFit(const QWidget& root) {
    for (const QWidget* widget : root.findChildren<QWidget*>())
        if (widget->isVisible() && widget->hasHeightForWidth() && widget->layout() == nullptr &&
            widget->height() < widget->heightForWidth(widget->width()))
            return false;
    return true;
}

}  // namespace kairon

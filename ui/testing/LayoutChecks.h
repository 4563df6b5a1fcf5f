#pragma once
// Layout checks shared by the screenshot tests.
#include <QWidget>

#include <algorithm>

namespace kairon {

// True when every shown leaf widget under Root whose height follows its
// width (a wrapped label, a wrapping check box) is at least that tall, so no
// wrapped line is cut off. A widget that places its children without a
// layout (a tab widget) is no leaf: its figure is the preferred height of
// its tallest page, which a squeezed list inside gives up without cutting
// anything, and the page's own leaves are checked.
inline bool WrappedTextsFit(const QWidget& root) {
    const auto isLeaf = [](const QWidget& widget) {
        const auto children = widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        return widget.layout() == nullptr &&
               std::none_of(children.begin(), children.end(),
                            [](const QWidget* child) { return child->hasHeightForWidth(); });
    };
    for (const QWidget* widget : root.findChildren<QWidget*>())
        if (widget->isVisible() && widget->hasHeightForWidth() && isLeaf(*widget) &&
            widget->height() < widget->heightForWidth(widget->width()))
            return false;
    return true;
}

}  // namespace kairon

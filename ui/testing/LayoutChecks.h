#pragma once
// Layout checks shared by the screenshot tests.
#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// Each button shows its whole text and each label all its lines, inside the
// window, and no two of the window's shown children overlap.
inline void ExpectWholeAndApart(QWidget& window) {
    std::vector<QWidget*> shown;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->parentWidget() != &window) continue;
        shown.push_back(widget);
        EXPECT_TRUE(window.rect().contains(widget->geometry()))
            << widget->objectName().toStdString();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_GE(button->width(), button->sizeHint().width())
                << button->text().toStdString() << " is cut";
        }
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()) > 0
                                           ? label->heightForWidth(label->width())
                                           : label->sizeHint().height())
                << label->text().toStdString() << " is cut";
        }
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << shown[i]->objectName().toStdString() << " overlaps "
                << shown[j]->objectName().toStdString();
}

}  // namespace kairon

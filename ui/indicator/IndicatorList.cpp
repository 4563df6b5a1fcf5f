/*
 * Lays out the project buttons by hand on an inner child widget. AddButton and Clear keep buttons_
 * and captions_ in step, and both call Relayout. resizeEvent calls Relayout too, so every width
 * change elides each caption again from its full text.
 */
#include "ui/indicator/IndicatorList.h"

namespace kairon {

namespace {
constexpr int kButtonPitch = 24;
constexpr int kButtonHeight = 20;
constexpr int kMargin = 5;
// Room a flat button's frame takes on each side of its caption.
constexpr int kCaptionPadding = 4;
}  // namespace

TIndicatorList::TIndicatorList(QWidget* parent) : QWidget(parent), inner_(this) {
    // In an exclusive group, checking one button unchecks the one that was down.
    group_.setExclusive(true);
}

QToolButton* TIndicatorList::AddButton(const QString& caption) {
    // The buttons are children of inner_, so they go with the list.
    auto* button = new QToolButton(&inner_);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    group_.addButton(button);
    buttons_.push_back(button);
    captions_.push_back(caption);
    button->show();
    Relayout();
    return button;
}

void TIndicatorList::Clear() {
    for (QToolButton* button : buttons_) {
        group_.removeButton(button);
        // Hidden now, deleted later by the event loop, so a button whose own signal led to Clear
        // is not destroyed during that call.
        button->hide();
        button->deleteLater();
    }
    buttons_.clear();
    captions_.clear();
    Relayout();
}

void TIndicatorList::Relayout() {
    inner_.setGeometry(0, 0, width(), height());
    for (size_t i = 0; i < buttons_.size(); ++i) {
        QToolButton* button = buttons_[i];
        button->setGeometry(kMargin, kMargin + kButtonPitch * static_cast<int>(i),
                            width() - 2 * kMargin, kButtonHeight);
        // A 200-wide list gives 190-wide buttons, and each caption gets up to 182 pixels before it
        // ends in an ellipsis.
        const QString shown = button->fontMetrics().elidedText(
            captions_[i], Qt::ElideRight, button->width() - 2 * kCaptionPadding);
        button->setText(shown);
        // The tooltip is set only when the caption was cut, and holds the full text.
        button->setToolTip(shown == captions_[i] ? QString() : captions_[i]);
    }
}

void TIndicatorList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

}  // namespace kairon

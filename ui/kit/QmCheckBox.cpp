/*
 * A check box whose caption wraps over several lines, with a height that follows its width. The
 * indicator sits at the left and the caption starts at kCaptionLeft. heightForWidth measures the
 * wrapped caption, and AdjustHeight applies it whenever the text, font, parent or width changes.
 * Layouts learn the same height through the height-for-width size policy.
 */
#include "ui/kit/QmCheckBox.h"

#include <QResizeEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace kairon {

namespace {

// The caption's x offset, which leaves room for the indicator.
constexpr int kCaptionLeft = 20;
// Height floor, which also holds for an empty caption.
constexpr int kMinHeight = 16;
constexpr int kCaptionFlags =
    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

}  // namespace

TqmCheckBox::TqmCheckBox(QWidget* parent) : TqmCheckBox(QString(), parent) {}

TqmCheckBox::TqmCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    // A fixed height (the check box's own policy) would cap the layout at
    // the one-line height: layouts take the wrapped height as the minimum.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::CheckBox);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    AdjustHeight();
}

void TqmCheckBox::SetCaption(const QString& caption) {
    setText(caption);
    AdjustHeight();
}

int TqmCheckBox::heightForWidth(int width) const {
    // The width is kept at least 1, and the unlimited height lets wrapping alone decide. Width 120
    // leaves 100 pixels for text.
    const QRect room(0, 0, std::max(width - kCaptionLeft, 1), QWIDGETSIZE_MAX);
    const int captionHeight = fontMetrics().boundingRect(room, kCaptionFlags, text()).height();
    // Adds 2 pixels around the caption, which paintEvent starts at y 1.
    return std::max(captionHeight + 2, kMinHeight);
}

void TqmCheckBox::AdjustHeight() {
    // Only a child is resized. A later ParentChange runs this again.
    if (!parentWidget()) return;
    const int height = heightForWidth(width());
    if (height != this->height()) resize(width(), height);
}

QSize TqmCheckBox::sizeHint() const {
    // The single-line width: the caption's full advance plus the offset and margin.
    const int width = kCaptionLeft + fontMetrics().horizontalAdvance(text()) + 2;
    return {width, heightForWidth(width)};
}

QSize TqmCheckBox::minimumSizeHint() const { return {kCaptionLeft, kMinHeight}; }

// The whole widget reacts to clicks, including every wrapped caption line.
bool TqmCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void TqmCheckBox::paintEvent(QPaintEvent*) {
    // The background is never filled: the parent's shows through.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int lineHeight = fontMetrics().height();
    // Centres the indicator on the first text line, one pixel lower, and never above the top.
    option.rect =
        QRect(QPoint(0, std::max((lineHeight - indicator.height()) / 2 + 1, 0)), indicator.size());
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
    const QRect caption(kCaptionLeft, 1, width() - kCaptionLeft, height() - 1);
    painter.drawItemText(caption, kCaptionFlags, palette(), isEnabled(), text(),
                         QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect =
            fontMetrics().boundingRect(caption, kCaptionFlags, text()).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void TqmCheckBox::changeEvent(QEvent* event) {
    QCheckBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ParentChange)
        AdjustHeight();
}

void TqmCheckBox::resizeEvent(QResizeEvent* event) {
    QCheckBox::resizeEvent(event);
    // Only a width change alters wrapping. The height-only resize from AdjustHeight therefore ends
    // here instead of repeating.
    if (event->size().width() != event->oldSize().width()) AdjustHeight();
}

}  // namespace kairon

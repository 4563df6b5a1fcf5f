/*
 * Draws a label's text cut with a trailing ellipsis to its contents width, and shows the whole
 * text as a tooltip only when it is cut. paintEvent and event both measure against contentsRect,
 * so the ellipsis and the tooltip agree.
 */
#include "ui/kit/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace kairon {

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Ignored horizontally, so the text's width never sets the label's width; the vertical policy
    // is kept.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

QSize TElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")),
            QLabel::minimumSizeHint().height()};
}

bool TElidedLabel::TextFits() const {
    return fontMetrics().horizontalAdvance(text()) <= contentsRect().width();
}

bool TElidedLabel::event(QEvent* event) {
    // Any other event, or a text that fits, keeps QLabel's own handling.
    if (event->type() != QEvent::ToolTip || TextFits()) return QLabel::event(event);
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    return true;
}

void TElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                          fontMetrics().elidedText(text(), Qt::ElideRight, area.width()),
                          foregroundRole());
}

}  // namespace kairon

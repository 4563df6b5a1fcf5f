/*
 * Owner-draws to-do items. Each item gets a background chosen by selection and row parity, the
 * wrapped title on the left, and two icons and five priority bars at the right edge. DrawItem is
 * static so that the combo's closed field can reuse it. paint passes it the view's rect and
 * selection, and sizeHint fixes every row at kTodoItemHeight.
 */
#include "ui/indicator/TodoItemDelegate.h"

#include <QPainter>
#include <QTextLayout>

#include "ui/kit/Icons.h"

namespace kairon {

namespace {

const QColor kSelectedFill(0xA2, 0xF0, 0xFF);
const QColor kPlainFill(0xF0, 0xF0, 0xFF);
const QColor kEvenFill(0xE9, 0xF0, 0xFF);
const QColor kOddFill(Qt::white);
const QColor kBarOff(0xC0, 0xC0, 0xC0);
const QColor kBarLow(0x80, 0x00, 0x00);
const QColor kBarHigh(0xFF, 0x00, 0x00);

// Word-wrapped text that ends in an ellipsis when it does not fit.
void DrawWrappedText(QPainter& painter, const QRect& box, const QString& text) {
    const QFontMetrics metrics(painter.font());
    // The line count is as many lines as the box height holds, but at least one.
    const int lines = std::max(1, box.height() / metrics.lineSpacing());
    QTextLayout layout(text, painter.font());
    layout.beginLayout();
    int y = box.top();
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(box.width());
        const QString part = text.mid(line.textStart(), line.textLength());
        // The line is elided only when it is the last allowed line and text remains past it.
        const bool last = i == lines - 1 && line.textStart() + line.textLength() < text.size();
        const QString shown =
            last ? metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, box.width()) : part;
        painter.drawText(QRect(box.left(), y, box.width(), metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignTop, shown.trimmed());
        y += metrics.lineSpacing();
    }
    layout.endLayout();
}

}  // namespace

void TTodoItemDelegate::DrawItem(QPainter& painter, const QRect& r, const QModelIndex& index,
                                 bool selected, bool editField) {
    // save and restore keep the font and pen changes from leaking into the caller's painter.
    painter.save();
    painter.fillRect(r, selected ? kSelectedFill : kPlainFill);
    // An unselected item overwrites the first fill. Even rows get kEvenFill, while odd rows and
    // the closed combo field get white.
    if (!selected) painter.fillRect(r, editField || index.row() % 2 ? kOddFill : kEvenFill);

    QFont font = painter.font();
    // (53 - 2) / 4 = 12 pixels.
    font.setPixelSize((kTodoItemHeight - 2) / 4);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // mid(1) drops the leading priority digit.
    const QString text = index.data(Qt::DisplayRole).toString().mid(1);
    // The text box keeps a 2-pixel margin and stops 24 pixels short of the right edge, clear of
    // the bars and icons.
    DrawWrappedText(painter, QRect(QPoint(r.left() + 2, r.top() + 2),
                                   QPoint(r.left() + r.width() - 24 - 1, r.top() + r.height() - 2 - 1)),
                    text);

    const int iconX = r.left() + r.width() - 18;
    const int bottom = r.top() + r.height();
    // The state icon goes in the bottom 16 pixels and the type icon just above it, both 18 pixels
    // in from the right edge.
    const QIcon state = AppListIcon(index.data(kTodoActiveRole).toBool() ? 34 : 36);
    const QIcon type = AppListIcon(index.data(kTodoPublicRole).toBool() ? 30 : 35);
    state.paint(&painter, QRect(iconX, bottom - 16, 16, 16));
    type.paint(&painter, QRect(iconX, bottom - 32, 16, 16));

    // A missing role reads as 0, which still lights the bottom bar.
    const int priority = index.data(kTodoPriorityRole).toInt();
    for (int i = 0; i < 5; ++i) {
        // Bar i, counted from the bottom, is lit when i <= priority; the lower three are dark red
        // and the top two bright red. Priority 3 lights bars 0..2 dark and bar 3 bright. The bars
        // are 3 by 8 pixels, 10 apart, from top + 42 up to top + 2.
        const QColor color = i > priority ? kBarOff : (i <= 2 ? kBarLow : kBarHigh);
        painter.fillRect(r.left() + r.width() - 21, r.top() + 42 - 10 * i, 3, 8, color);
    }
    painter.restore();
}

void TTodoItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    DrawItem(*painter, option.rect, index, option.state & QStyle::State_Selected, false);
}

QSize TTodoItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kTodoItemHeight};
}

}  // namespace kairon

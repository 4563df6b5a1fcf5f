#pragma once
// The three usage modes of a new application, each a 50-pixel band with its
// flag at the left and its text word-wrapped beside it, the last line that
// fits elided.
#include <QComboBox>
#include <QStyledItemDelegate>

namespace kairon {

class TUsageModeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Draws row Index into Rect; ClosedBox: the edit part of the closed combo
    // box, always on white.
    static void PaintMode(QPainter& painter, const QRect& rect, int index, const QString& text,
                          bool selected, bool closedBox, const QFont& font);
};

// A combo box one band high that paints its current item as the list does.
class TUsageModeCombo : public QComboBox {
public:
    explicit TUsageModeCombo(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kairon

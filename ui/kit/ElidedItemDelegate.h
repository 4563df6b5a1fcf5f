#pragma once
// Draws the rows of a plain list (text, check box, icon) no wider than the
// list's viewport, so a long text never brings a horizontal scroll bar: it
// ends in an ellipsis, and the row's tooltip then gives it whole. The list
// lays its rows out again when it is resized (QListView::Adjust) so that
// they follow its width.
#include <QStyledItemDelegate>

namespace kairon {

class TElidedItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Whether Index's text shows whole in Option's rectangle.
    bool TextFits(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace kairon

#pragma once
// Plain items (text, check box, icon) whose text ends in an ellipsis when it
// is longer than its cell, the cell's tooltip then giving it whole. In a
// list the rows are no wider than the list's viewport, so a long text never
// brings a horizontal scroll bar; in a tree the columns keep their widths.
#include <QStyledItemDelegate>

class QListView;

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

// Shows the whole text of Index, an item of View cut on screen, as the
// tooltip Event asks for; the end of a delegate's helpEvent.
bool ShowWholeItemText(QHelpEvent* event, QAbstractItemView* view, const QModelIndex& index);

// Size, no wider than View's viewport when View is a list: a row of a list
// follows its width, and a longer text is elided, not scrolled sideways.
QSize FitRowToList(QSize size, const QObject* view);

// Gives List Delegate (a TElidedItemDelegate when none is given), which
// sizes its rows with FitRowToList, no horizontal scroll bar, and rows laid
// out again whenever it is resized, so that they follow its width.
void ShowRowsElided(QListView& list, QAbstractItemDelegate* delegate = nullptr);

}  // namespace kairon

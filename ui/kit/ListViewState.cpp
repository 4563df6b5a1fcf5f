/*
 * Saves a flat list's focus and selection before a refill and puts them back afterwards.
 * SaveListViewState records the focused row's index and Qt::UserRole data and the captions of the
 * selected rows. RestoreListViewState matches rows by caption, or by that data, and falls back to
 * the stored index for focus.
 */
#include "ui/kit/ListViewState.h"

#include <QTreeWidget>

namespace kairon {

// Only top-level rows in column 0 are compared, so a child row with equal data is never found.
QTreeWidgetItem* FindItemByData(const QTreeWidget& list, const QVariant& data) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->data(0, Qt::UserRole) == data) return list.topLevelItem(i);
    return nullptr;
}

TListViewState SaveListViewState(const QTreeWidget& list) {
    TListViewState state;
    if (QTreeWidgetItem* focused = list.currentItem()) {
        state.FocusedIndex = list.indexOfTopLevelItem(focused);
        state.FocusedData = focused->data(0, Qt::UserRole);
    }
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->isSelected()) state.SelectedCaptions.append(list.topLevelItem(i)->text(0));
    return state;
}

void RestoreListViewState(QTreeWidget& list, const TListViewState& state, bool byData, bool scroll) {
    QTreeWidgetItem* found = nullptr;
    for (const QString& caption : state.SelectedCaptions) {
        found = nullptr;
        for (int i = 0; i < list.topLevelItemCount() && !found; ++i) {
            QTreeWidgetItem* item = list.topLevelItem(i);
            // With byData, every pass compares against the single FocusedData, so the same row is
            // found once per stored caption.
            if (byData ? item->data(0, Qt::UserRole) == state.FocusedData : item->text(0) == caption)
                found = item;
        }
        if (found) found->setSelected(true);
    }
    // A list that shrank to 5 rows turns FocusedIndex 7 into 4. An empty list gives -1, and
    // nothing is focused.
    const int index = std::min(state.FocusedIndex, list.topLevelItemCount() - 1);
    if (!found && index >= 0) found = list.topLevelItem(index);
    if (!found) return;
    // NoUpdate moves the focus without changing the selection made above.
    list.setCurrentItem(found, 0, QItemSelectionModel::NoUpdate);
    if (scroll) list.scrollToItem(found);
}

}  // namespace kairon

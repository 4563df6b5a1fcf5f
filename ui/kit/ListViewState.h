#pragma once
// The focused and selected items of a list (the top-level items of a tree
// widget), kept across a refill. An item's data is its Qt::UserRole.
#include <QStringList>
#include <QVariant>

class QTreeWidget;
class QTreeWidgetItem;

namespace kairon {

struct TListViewState {
    int FocusedIndex = -1;
    QVariant FocusedData;
    QStringList SelectedCaptions;
};

// The first top-level item whose data equals Data, or nullptr.
QTreeWidgetItem* FindItemByData(const QTreeWidget& list, const QVariant& data);

TListViewState SaveListViewState(const QTreeWidget& list);
// Selects the items of the stored captions (with ByData, the item of the
// stored data), then focuses the last one found, or else the item at the
// stored index (the last item when the list got shorter). Scroll brings the
// focused item into view.
void RestoreListViewState(QTreeWidget& list, const TListViewState& state, bool byData,
                          bool scroll = true);

}  // namespace kairon

/*
 * Starts drags of the selected, drag-enabled rows with their model's mime data and no drag
 * picture. The rows stay in place after the drop.
 */
#include "ui/kit/QMListView.h"

#include <QDrag>
#include <QMimeData>

namespace kairon {

void TQMListView::startDrag(Qt::DropActions supportedActions) {
    QModelIndexList indexes;
    for (const QModelIndex& index : selectedIndexes())
        if (model()->flags(index) & Qt::ItemIsDragEnabled) indexes.append(index);
    if (indexes.isEmpty()) return;
    QMimeData* data = model()->mimeData(indexes);
    if (!data) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // Prefers the view's default drop action, then copy. For example, supported Copy|Move with
    // default Move gives Move.
    const Qt::DropAction preferred = (supportedActions & defaultDropAction()) ? defaultDropAction()
                                     : (supportedActions & Qt::CopyAction)    ? Qt::CopyAction
                                                                              : Qt::IgnoreAction;
    // The drop's result is ignored, so rows are never removed, even after a move.
    drag->exec(supportedActions, preferred);
}

}  // namespace kairon

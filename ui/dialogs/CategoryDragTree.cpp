/*
 * A tree widget that takes drops only from its paired partner tree. Each drag is stamped with an
 * origin made from the process id and the tree's address. A drag is accepted only when that stamp
 * matches the partner and the accepts_ callback approves. On a drop the tree emits
 * DroppedFromPartner and leaves the actual moving of items to its owner.
 */
#include "ui/dialogs/CategoryDragTree.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace kairon {
namespace {

const QString kOriginFormat = QStringLiteral("application/x-kairon-category-tree");

// The process id plus the pointer tells trees apart across processes, where an address alone could
// repeat.
QByteArray Origin(const QTreeWidget* tree) {
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
           QByteArray::number(reinterpret_cast<quintptr>(tree));
}

}  // namespace

TCategoryDragTree::TCategoryDragTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

QMimeData* TCategoryDragTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
    QMimeData* data = QTreeWidget::mimeData(items);
    // A null result from the base class is passed through unstamped.
    if (data != nullptr) data->setData(kOriginFormat, Origin(this));
    return data;
}

bool TCategoryDragTree::Accepts(const QDropEvent* event) const {
    // With no partner, or no accepts_ callback, every drag is refused.
    return partner_ != nullptr && event->mimeData() != nullptr &&
           event->mimeData()->data(kOriginFormat) == Origin(partner_) && accepts_ && accepts_();
}

void TCategoryDragTree::dragEnterEvent(QDragEnterEvent* event) {
    if (Accepts(event)) event->acceptProposedAction();
    else event->ignore();
}

void TCategoryDragTree::dragMoveEvent(QDragMoveEvent* event) {
    if (Accepts(event)) event->acceptProposedAction();
    else event->ignore();
}

void TCategoryDragTree::dropEvent(QDropEvent* event) {
    if (!Accepts(event)) {
        event->ignore();
        return;
    }
    // The items move through the owner; Qt must not remove the dragged ones.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit DroppedFromPartner();
}

}  // namespace kairon

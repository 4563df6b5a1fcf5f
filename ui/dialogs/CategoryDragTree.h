#pragma once
// A tree of library categories that takes drops from one partner tree only.
// A drop moves nothing by Qt's own means: it asks the owner to move the
// partner's selection, so the same code runs for a drop and for a button.
// A drag names the tree it started from in its data (process and object),
// since the toolkit tells a drop's source only during a real drag.
#include <QTreeWidget>

#include <functional>

namespace kairon {

class TCategoryDragTree final : public QTreeWidget {
    Q_OBJECT
public:
    explicit TCategoryDragTree(QWidget* parent = nullptr);

    // The tree whose drags are taken; none at creation.
    void SetPartner(const QTreeWidget* partner) { partner_ = partner; }
    // Whether drops are taken at the moment (an autogroup is selected).
    void SetAcceptsDrops(std::function<bool()> accepts) { accepts_ = std::move(accepts); }

signals:
    // A drag from the partner ended here.
    void DroppedFromPartner();

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Accepts(const QDropEvent* event) const;

    const QTreeWidget* partner_ = nullptr;
    std::function<bool()> accepts_;
};

}  // namespace kairon

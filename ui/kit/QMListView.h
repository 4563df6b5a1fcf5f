#pragma once
// A tree widget whose items are dragged without a picture of them under
// the pointer (the main window's application list).
#include <QTreeWidget>

namespace kairon {

class TQMListView final : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;

protected:
    // The drop target changes the project and re-reads the lists, so the
    // dragged rows are never removed here, whatever the action.
    void startDrag(Qt::DropActions supportedActions) override;
};

}  // namespace kairon

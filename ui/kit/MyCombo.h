#pragma once
// A combo box that reports right clicks, in its open list and on the closed
// field, with the row they concern. In the open list the right button is
// taken away from Qt: the pop-up would otherwise pick the row under the
// pointer on any button's release, and picking a row is the combo's action
// (in the indicator it starts the task).
#include <QComboBox>

namespace kairon {

class TMyCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TMyCombo(QWidget* parent = nullptr);

signals:
    // A right button released in the open list (ItemIndex is the
    // highlighted row) or on the closed combo (its current index); -1 when
    // no row is concerned.
    void OnListRClick(TMyCombo* sender, int itemIndex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace kairon

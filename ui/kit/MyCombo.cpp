#include "ui/kit/MyCombo.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace kairon {

TMyCombo::TMyCombo(QWidget* parent) : QComboBox(parent) {
    // view() makes the pop-up, which filters the viewport first; a filter
    // installed later runs before it.
    view()->viewport()->installEventFilter(this);
}

bool TMyCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view()->viewport()) return QComboBox::eventFilter(watched, event);
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if ((!press && !release) || static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return QComboBox::eventFilter(watched, event);
    // Qt moves the view's current index with the pointer: that is the row
    // the user points at.
    if (release) emit OnListRClick(this, view()->currentIndex().row());
    return true;
}

void TMyCombo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) emit OnListRClick(this, currentIndex());
    QComboBox::mouseReleaseEvent(event);
}

}  // namespace kairon

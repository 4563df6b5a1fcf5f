/*
 * Adds spacing equal to the grip's width less the layout's right margin, never negative: a
 * 16-pixel grip with an 11-pixel margin adds 5 pixels.
 */
#include "ui/kit/SizeGripRoom.h"

#include <QBoxLayout>
#include <QSizeGrip>

#include <algorithm>

namespace kairon {

void KeepClearOfSizeGrip(QBoxLayout& lastRow, const QWidget& window) {
    // Only a grip that is a direct child counts; one inside a nested widget is ignored.
    const auto* grip = window.findChild<QSizeGrip*>(QString(), Qt::FindDirectChildrenOnly);
    if (grip == nullptr || window.layout() == nullptr) return;
    lastRow.addSpacing(
        std::max(0, grip->sizeHint().width() - window.layout()->contentsMargins().right()));
}

}  // namespace kairon

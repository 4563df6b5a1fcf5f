#include "ui/kit/ProjectComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace kairon {

TProjectComboBox::TProjectComboBox(TElementListSource source, QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new TProjectListDelegate(std::move(source), this));
}

void TProjectComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox frame;
    initStyleOption(&frame);
    // The style draws the frame and the arrow; the entry is the delegate's.
    frame.currentText.clear();
    frame.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, frame);
    if (currentIndex() < 0) return;
    QStyleOptionViewItem entry;
    entry.initFrom(this);
    entry.rect =
        style()->subControlRect(QStyle::CC_ComboBox, &frame, QStyle::SC_ComboBoxEditField, this);
    entry.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    itemDelegate()->paint(&painter, entry,
                          model()->index(currentIndex(), modelColumn(), rootModelIndex()));
}

}  // namespace kairon

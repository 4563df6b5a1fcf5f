/*
 * Draws the closed field with the delegate that draws the open list, and gives the whole name as a
 * tooltip only when the delegate reports it does not fit. FieldEntry supplies the edit field's
 * rectangle as an item option, and CurrentEntry the current row's index. Both paintEvent and event
 * hand these two to the delegate.
 */
#include "ui/kit/ProjectComboBox.h"

#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

namespace kairon {

TProjectComboBox::TProjectComboBox(TElementListSource source, QWidget* parent)
    : QComboBox(parent), delegate_(new TProjectListDelegate(std::move(source), this)) {
    setItemDelegate(delegate_);
}

QModelIndex TProjectComboBox::CurrentEntry() const {
    // modelColumn and rootModelIndex keep the index on the column and subtree the combo displays.
    return model()->index(currentIndex(), modelColumn(), rootModelIndex());
}

QStyleOptionViewItem TProjectComboBox::FieldEntry() const {
    QStyleOptionComboBox frame;
    initStyleOption(&frame);
    QStyleOptionViewItem entry;
    entry.initFrom(this);
    entry.rect =
        style()->subControlRect(QStyle::CC_ComboBox, &frame, QStyle::SC_ComboBoxEditField, this);
    // The field is drawn like an unpicked entry, without selection or focus highlight.
    entry.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    return entry;
}

bool TProjectComboBox::event(QEvent* event) {
    // Other events, an empty combo, or a name that fits get QComboBox's usual handling.
    if (event->type() != QEvent::ToolTip || currentIndex() < 0 ||
        delegate_->NameFits(FieldEntry(), CurrentEntry()))
        return QComboBox::event(event);
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), currentText(), this);
    return true;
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
    delegate_->paint(&painter, FieldEntry(), CurrentEntry());
}

}  // namespace kairon

/*
 * Paints the combo's frame and arrow through the style, then draws the selected item over the edit
 * field the way the list delegate draws it.
 */
#include "ui/indicator/TodoCombo.h"

#include <QPainter>
#include <QStyleOptionComboBox>

#include "ui/indicator/TodoItemDelegate.h"

namespace kairon {

TTodoCombo::TTodoCombo(QWidget* parent) : TMyCombo(parent) {
    // Parented to the combo, so Qt deletes the delegate with it.
    setItemDelegate(new TTodoItemDelegate(this));
    setMaxVisibleItems(5);
    setFocusPolicy(Qt::NoFocus);
}

void TTodoCombo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    // With no selection, only the empty frame is drawn.
    if (currentIndex() < 0) return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                QStyle::SC_ComboBoxEditField, this);
    TTodoItemDelegate::DrawItem(painter, field, model()->index(currentIndex(), 0), false, true);
}

}  // namespace kairon

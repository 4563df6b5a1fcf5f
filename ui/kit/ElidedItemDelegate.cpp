/*
 * Elides item text in views and shows the whole text as a tooltip only where it is cut. sizeHint
 * caps a list row's width at the viewport through FitRowToList. helpEvent asks TextFits, which
 * measures the text against the style's text rectangle, and hands a cut item to ShowWholeItemText.
 * ShowRowsElided sets a list up so its rows follow its width.
 */
#include "ui/kit/ElidedItemDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QListView>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace kairon {

QSize FitRowToList(QSize size, const QObject* view) {
    // For any other view, such as a tree, qobject_cast yields null and the hint passes unchanged.
    // In a list, a 900-pixel hint in a 300-pixel viewport becomes 300.
    if (const auto* list = qobject_cast<const QListView*>(view))
        size.setWidth(std::min(size.width(), list->viewport()->width()));
    return size;
}

QSize TElidedItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    return FitRowToList(QStyledItemDelegate::sizeHint(option, index), parent());
}

bool TElidedItemDelegate::TextFits(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    // Fills in the model's text, font and features, which the caller's option lacks.
    initStyleOption(&item, index);
    const QWidget* widget = item.widget;
    const QStyle* style = widget ? widget->style() : nullptr;
    // With no widget there is no style to measure with, so the text counts as fitting and the
    // default tooltip applies.
    if (style == nullptr) return true;
    // The style draws the text this far inside its rectangle.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    // The margin is lost on both sides: a 200-pixel text rectangle with a margin of 3 holds text
    // up to 194 pixels.
    return item.fontMetrics.horizontalAdvance(item.text) <= text.width() - 2 * margin;
}

bool TElidedItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Only tooltips of cut items are taken over; other help events, invalid indexes and fitting
    // text keep the default handling.
    if (event->type() != QEvent::ToolTip || !index.isValid() || TextFits(option, index))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    return ShowWholeItemText(event, view, index);
}

bool ShowWholeItemText(QHelpEvent* event, QAbstractItemView* view, const QModelIndex& index) {
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view,
                       view->visualRect(index));
    return true;
}

void ShowRowsElided(QListView& list, QAbstractItemDelegate* delegate) {
    // The new delegate is parented to the list, so the list owns it.
    list.setItemDelegate(delegate != nullptr ? delegate : new TElidedItemDelegate(&list));
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setResizeMode(QListView::Adjust);
}

}  // namespace kairon

/*
 * Helpers for forms: switching a form's descendant widgets and actions by tag, making a bold
 * label, and fitting one list column to the width left over. KeepColumnFitted attaches an event
 * filter to the list's viewport that refits the column at every resize. The filter is a child of
 * the list, so it is destroyed along with the list.
 */
#include "ui/kit/FormControls.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

namespace kairon {

namespace {

// The validity check keeps an object with no tag from matching tag 0, since an invalid value
// converts to 0.
bool HasTag(const QObject* object, int tag) {
    const QVariant value = object->property(kTagProperty);
    return value.isValid() && value.toInt() == tag;
}

// Follows the viewport, not the list: the list resizes its viewport only
// after its own resize, and a scroll bar appearing changes the viewport alone.
class TColumnFitter final : public QObject {
public:
    TColumnFitter(int column, QTreeView& list) : QObject(&list), column_(column), list_(list) {
        list.viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // Returns false so the viewport still handles its own resize.
        if (event->type() == QEvent::Resize) FitListViewColumn(column_, list_);
        return false;
    }

private:
    int column_;
    QTreeView& list_;
};

}  // namespace

void EnableControlsByTag(int tag, bool enabled, QWidget& form) {
    // findChildren searches every depth of the form, not only its direct children.
    for (QWidget* widget : form.findChildren<QWidget*>())
        if (HasTag(widget, tag)) widget->setEnabled(enabled);
    for (QAction* action : form.findChildren<QAction*>())
        if (HasTag(action, tag)) action->setEnabled(enabled);
    QCoreApplication::processEvents();
}

QLabel* BoldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// With a 400-wide viewport and the other columns at 100 and 50, the column gets 250; when the
// others already exceed the viewport, it gets 0 instead of a negative width.
void FitListViewColumn(int column, QTreeView& list) {
    int others = 0;
    const int columns = list.header()->count();
    for (int i = 0; i < columns; ++i)
        if (i != column) others += list.columnWidth(i);
    list.setColumnWidth(column, std::max(0, list.viewport()->width() - others));
}

// The list takes ownership through the QObject parent.
void KeepColumnFitted(int column, QTreeView& list) { new TColumnFitter(column, list); }

}  // namespace kairon

#include "ui/kit/FormControls.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

namespace kairon {

namespace {

bool HasTag(const QObject* object, int tag) {
    const QVariant value = object->property(kTagProperty);
    return value.isValid() && value.toInt() == tag;
}

}  // namespace

void EnableControlsByTag(int tag, bool enabled, QWidget& form) {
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

void FitListViewColumn(int column, QTreeView& list) {
    int others = 0;
    const int columns = list.header()->count();
    for (int i = 0; i < columns; ++i)
        if (i != column) others += list.columnWidth(i);
    list.setColumnWidth(column, std::max(0, list.viewport()->width() - others));
}

}  // namespace kairon

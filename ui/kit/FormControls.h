#pragma once
// Small routines that make and act on the controls of a form.
#include <QString>
#include <QVariant>

class QLabel;
class QTreeView;
class QWidget;

namespace kairon {

// The name of the dynamic property that holds a control's tag.
inline constexpr const char* kTagProperty = "Tag";

// Object, named Name, with Tag as its tag unless Tag is 0; for building
// forms in one expression.
template <typename T>
T* Named(T* object, const char* name, int tag = 0) {
    object->setObjectName(QString::fromLatin1(name));
    if (tag != 0) object->setProperty(kTagProperty, tag);
    return object;
}

// Enables or disables every widget and action of Form whose tag equals Tag;
// other objects with that tag are left alone. Then runs pending events.
void EnableControlsByTag(int tag, bool enabled, QWidget& form);

// A new label of Parent showing Text in the bold of its font.
QLabel* BoldLabel(const QString& text, QWidget* parent);

// Column N takes the width the other columns leave of the list's viewport.
void FitListViewColumn(int column, QTreeView& list);

// Fits Column as above whenever the list's viewport changes size, for as
// long as the list lives.
void KeepColumnFitted(int column, QTreeView& list);

}  // namespace kairon

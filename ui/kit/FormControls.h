#pragma once
// Small routines over the controls of a form.
class QTreeView;
class QWidget;

namespace kairon {

// The name of the dynamic property that holds a control's tag.
inline constexpr const char* kTagProperty = "Tag";

// Enables or disables every widget and action of Form whose tag equals Tag;
// other objects with that tag are left alone. Then runs pending events.
void EnableControlsByTag(int tag, bool enabled, QWidget& form);

// Column N takes the width the other columns leave of the list's viewport.
void FitListViewColumn(int column, QTreeView& list);

// Fits Column as above whenever the list's viewport changes size, for as
// long as the list lives.
void KeepColumnFitted(int column, QTreeView& list);

}  // namespace kairon

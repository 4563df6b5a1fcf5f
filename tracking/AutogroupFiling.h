#pragma once
// Files a new application entry into the autogroup of its category.
namespace kairon {

class TPrjElement;
class TProject;

// The first enabled autogroup matching the category path of Entry's library
// element becomes its parent; the entry turns Completed and is used by work
// manually. False, with nothing changed, when no autogroup matches. Takes
// the tracking lock for the change: call without it.
bool ApplyAutoGroup(TProject& project, TPrjElement& entry);

}  // namespace kairon

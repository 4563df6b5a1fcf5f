/*
 * Decides whether each main-window action may run, and whether a drop is taken, using only the
 * selection, the "Look in:" element, the current project and the Vexo flag held in a
 * TMainActionContext. CanExecute switches on the action kind: the akLi kinds judge only LookIn,
 * the others judge the selection or SelectedElement. DropAccepted adds its drag checks on top of
 * the akMoveTo rule, so the two always agree on what a selection may move.
 */
#include "ui/mainwindow/MainWindowRules.h"

#include <algorithm>

#include "model/PrjElement.h"
#include "ui/operations/ElementOperations.h"

namespace kairon {
namespace {

// An enabled user project below the root that is not the current one.
bool Activatable(const TPrjElement* element, const TPrjElement* current) {
    // Checks in order, so a null element returns false before any member is read; current is
    // compared by pointer.
    return element && element->IsUserProject() && !element->IsRoot() && element->Enabled &&
           element != current;
}

}  // namespace

bool CanExecute(TMainActionKind kind, const TMainActionContext& context) {
    const auto& selected = context.Selected;
    const TPrjElement* lookIn = context.LookIn;
    switch (kind) {
        case akMoveTo:
            // A move needs at least one application and no project or folder among the selection.
            return CountSelectedProjects(selected) == 0 && CountSelectedFolders(selected) == 0 &&
                   CountSelectedApplications(selected) > 0;
        case akDelete: {
            int projectsAndFolders = 0;
            return CountSelectedElements(selected, projectsAndFolders) > 0;
        }
        // Judges only SelectedElement, not the rest of the selection.
        case akSelectUn: return Activatable(context.SelectedElement, context.Current);
        case akUnionComplete: {
            // Null entries are left out of this count, so they do not break the all-projects test:
            // {P, Q} gives 2 of 2 projects, while {P, a1} gives 1 of 2 and is refused.
            const auto all = std::count_if(selected.begin(), selected.end(),
                                           [](const TPrjElement* e) { return e != nullptr; });
            return all > 0 && CountSelectedProjects(selected) == all && context.Vexo;
        }
        case akDisableEl:
            return CountSelectedProjects(selected) > 0 && CountSelectedFolders(selected) == 0 &&
                   CountSelectedApplications(selected) == 0;
        case akLiActivate: return Activatable(lookIn, context.Current);
        // Any other element can be deleted, folders included.
        case akLiDelete: return lookIn && !lookIn->IsRoot() && !lookIn->IsDefaultProject();
        case akLiUnionComplete:
            // The Activatable rule without the current-project check, so the current project can
            // still be completed, but only with Vexo on.
            return lookIn && lookIn->IsUserProject() && !lookIn->IsRoot() && lookIn->Enabled &&
                   context.Vexo;
        case akLiDisableEl:
            return lookIn && lookIn->IsUserProject() && !lookIn->IsRoot() &&
                   !lookIn->IsDefaultProject();
    }
    // Reached only for a value outside the enumerators.
    return false;
}

bool DropAccepted(const TPrjElement* target, const TMainActionContext& context,
                  const TPrjElement* focused, bool fromOwnList) {
    // A foreign drag, no target, or a selection that may not move is refused before the target is
    // looked at.
    if (!fromOwnList || !target || !CanExecute(akMoveTo, context)) return false;
    // A drop back onto the focused element's own project moves nothing, so it is refused.
    if (focused && target == focused->GetProject()) return false;
    // Only a user project takes the drop; folders and autogroups do not.
    return target->IsUserProject();
}

}  // namespace kairon

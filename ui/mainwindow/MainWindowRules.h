#pragma once
// When the main window's actions are enabled, and which drops onto a
// project it takes, worked out from the elements involved alone.
#include <vector>

namespace kairon {

class TPrjElement;

// The kinds of the main window's enabling rules.
enum TMainActionKind : int {
    akMoveTo = 0,
    akDelete = 1,
    akSelectUn = 2,
    akUnionComplete = 3,
    akDisableEl = 4,
    akLiActivate = 5,
    akLiDelete = 6,
    akLiUnionComplete = 7,
    akLiDisableEl = 8,
};

struct TMainActionContext {
    // The list's selected elements in list order; null entries do not count.
    std::vector<TPrjElement*> Selected;
    // The focused item's element when it is selected, else the first selected.
    const TPrjElement* SelectedElement = nullptr;
    const TPrjElement* LookIn = nullptr;
    const TPrjElement* Current = nullptr;
    // The Vexo functions are on (DumbMode off).
    bool Vexo = false;
};

bool CanExecute(TMainActionKind kind, const TMainActionContext& context);

// A drop of the selected applications onto Target. FromOwnList: the drag
// started in the window's own application list; Focused is the element of
// that list's focused item.
bool DropAccepted(const TPrjElement* target, const TMainActionContext& context,
                  const TPrjElement* focused, bool fromOwnList);

}  // namespace kairon

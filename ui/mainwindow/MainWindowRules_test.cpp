/*
 * Checks CanExecute and DropAccepted against small case tables over one shared test tree.
 * RulesTree builds the tree and turns each case's selection and look-in element into a
 * TMainActionContext, and SCOPED_TRACE tags each failed check with its case name.
 */
#include "ui/mainwindow/MainWindowRules.h"

#include <gtest/gtest.h>

#include "model/testing/TreeTestLibrary.h"

namespace kairon {
namespace {

// Root, the default project, the current project P, a disabled project Q,
// an autogroup AG, and a folder F in P holding the application a1; a2 lies
// directly in P.
struct RulesTree : TestTree {
    TPrjElement* def = project.GetDefaultProject();
    TPrjElement* P = Add(kProjectElementID, root, "P");
    TPrjElement* Q = Add(kProjectElementID, root, "Q");
    // R is the enabled, non-current user project, so it is the element that activates, completes
    // and takes drops.
    TPrjElement* R = Add(kProjectElementID, root, "R");
    TPrjElement* AG = Autogroup("AG", "Office");
    TPrjElement* F = Add(kFolderElementID, P, "F");
    TPrjElement* a1 = Add(kTestSimpleAppID, F, "a1");
    TPrjElement* a2 = Add(kTestWorkspaceAppID, P, "a2");
    // The constructor body runs after every member initializer, so Q and P exist here.
    RulesTree() {
        Q->Enabled = false;
        project.SetCurrentProject(P);
    }
    TMainActionContext Context(std::vector<TPrjElement*> selected, const TPrjElement* lookIn,
                               bool vexo = true) {
        TMainActionContext c;
        c.Selected = std::move(selected);
        // Takes the first entry as SelectedElement, which is what the rule picks when the focused
        // item is not selected.
        c.SelectedElement = c.Selected.empty() ? nullptr : c.Selected.front();
        c.LookIn = lookIn;
        // Read after the constructor made P current, so P is refused as "already current".
        c.Current = project.GetCurrentProject();
        c.Vexo = vexo;
        return c;
    }
};

TEST(MainWindowRules, EnablingFollowsTheSelectionAndTheLookInElement) {
    RulesTree t;
    struct Case {
        const char* name;
        TMainActionKind kind;
        std::vector<TPrjElement*> selected;
        TPrjElement* lookIn;
        bool vexo;
        bool enabled;
    };
    // Each row gives the action, the selection, the look-in element, the Vexo flag and the
    // expected result; the a1 and F rows show that one folder is enough to block move and disable
    // but not delete.
    const Case cases[] = {
        {"application and folder: no move", akMoveTo, {t.a1, t.F}, t.P, true, false},
        {"application and folder: no disable", akDisableEl, {t.a1, t.F}, t.P, true, false},
        {"application and folder: delete", akDelete, {t.a1, t.F}, t.P, true, true},
        {"applications alone move", akMoveTo, {t.a1, t.a2}, t.P, true, true},
        {"nothing selected: no delete", akDelete, {}, t.P, true, false},
        {"projects complete with Vexo", akUnionComplete, {t.P, t.Q}, t.root, true, true},
        {"projects complete not without Vexo", akUnionComplete, {t.P, t.Q}, t.root, false, false},
        {"project and application: no complete", akUnionComplete, {t.P, t.a1}, t.root, true, false},
        {"projects disable", akDisableEl, {t.P, t.Q}, t.root, true, true},
        {"current project: no activate", akSelectUn, {t.P}, t.root, true, false},
        {"disabled project: no activate", akSelectUn, {t.Q}, t.root, true, false},
        {"autogroup: no activate", akSelectUn, {t.AG}, t.root, true, false},
        {"other project activates", akSelectUn, {t.R}, t.root, true, true},
        {"look-in root: no delete", akLiDelete, {}, t.root, true, false},
        {"look-in default: no delete", akLiDelete, {}, t.def, true, false},
        {"look-in folder deletes", akLiDelete, {}, t.F, true, true},
        {"look-in default: no disable", akLiDisableEl, {}, t.def, true, false},
        {"look-in disabled Q: disable", akLiDisableEl, {}, t.Q, true, true},
        {"look-in autogroup: no disable", akLiDisableEl, {}, t.AG, true, false},
        {"look-in Q disabled: no complete", akLiUnionComplete, {}, t.Q, true, false},
        {"look-in R completes with Vexo", akLiUnionComplete, {}, t.R, true, true},
        {"look-in R not without Vexo", akLiUnionComplete, {}, t.R, false, false},
        {"look-in current: no activate", akLiActivate, {}, t.P, true, false},
        {"look-in R activates", akLiActivate, {}, t.R, true, true},
        {"no look-in element", akLiDelete, {}, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanExecute(c.kind, t.Context(c.selected, c.lookIn, c.vexo)), c.enabled);
    }
}

TEST(MainWindowRules, ADropTakesOnlyOwnApplicationsOntoAnotherUserProject) {
    RulesTree t;
    struct Case {
        const char* name;
        std::vector<TPrjElement*> selected;
        TPrjElement* target;
        bool fromOwnList;
        bool accepted;
    };
    const Case cases[] = {
        {"another user project", {t.a2}, t.R, true, true},
        {"the items' own project", {t.a2}, t.P, true, false},
        {"an autogroup", {t.a2}, t.AG, true, false},
        {"a folder", {t.a2}, t.F, true, false},
        {"with a folder selected", {t.a2, t.F}, t.R, true, false},
        {"from a foreign source", {t.a2}, t.R, false, false},
        {"no entry under the pointer", {t.a2}, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The look-in element stays P and Vexo stays on by default, so only the selection, target
        // and source differ between cases.
        const TMainActionContext context = t.Context(c.selected, t.P);
        // The focused element is the first selected one, so every case needs a non-empty
        // selection. For "the items' own project", a2 lies in P, so a drop on P is refused; for
        // "with a folder selected", F makes the akMoveTo rule fail.
        EXPECT_EQ(DropAccepted(c.target, context, c.selected.front(), c.fromOwnList), c.accepted);
    }
}

}  // namespace
}  // namespace kairon

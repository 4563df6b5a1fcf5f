/*
 * Exercises the project tree: publishing of the element library, display names and ancestor walks,
 * ID and GUID assignment, deletion blocked by busy entries, current, previous and active
 * bookkeeping, the default project made on demand, repair of damaged parent links, and lookups.
 * Most tests use ProjectTreeTest, whose fixed clock, broadcast recorder, test library and project
 * are built in that order. Tests add entries through its helpers, then check each result against a
 * table of cases under SCOPED_TRACE.
 */
#include "model/Project.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "base/Assert.h"
#include "model/Broadcast.h"
#include "model/ElementLibrary.h"
#include "base/Guid.h"
#include "base/ProcessLibrary.h"
#include "base/testing/FixedClock.h"
#include "model/testing/RecordingBroadcastSink.h"
#include "model/testing/TreeTestLibrary.h"

namespace kairon {
namespace {

constexpr TDateTime kNow = 45292.5;  // 2024-01-01 12:00

class ProjectTreeTest : public ::testing::Test {
protected:
    // Looks the kind up in the library by ID and adds it under parent, which may be null for a
    // root or a loose entry; the caption is read as UTF-8 so a non-ASCII caption such as the one
    // in LookUps keeps its characters.
    TPrjElement* Add(int32_t elementID, TPrjElement* parent, const char* caption = "") {
        TPrjElement* node = project.AddElement(library->FindByID(elementID), parent);
        node->Caption = QString::fromUtf8(caption);
        return node;
    }
    TPrjElement* AddRoot() { return Add(kRootElementID, nullptr); }
    TPrjElement* AddProject(TPrjElement* parent, const char* caption) {
        return Add(kProjectElementID, parent, caption);
    }
    // IDs of List, for readable comparisons.
    static std::vector<int32_t> IDs(const std::vector<TPrjElement*>& list) {
        std::vector<int32_t> ids;
        for (const TPrjElement* node : list) ids.push_back(node->ID);
        return ids;
    }

    // New entries take their first-use time from this clock, as the adding test checks against
    // kNow.
    FixedClock clock{kNow};
    RecordingBroadcastSink broadcasts;
    std::unique_ptr<TElementLibrary> library = MakeTreeTestLibrary();
    // Declared after library, so the project is built over a live library and destroyed before it,
    // members going in reverse order of declaration.
    TProject project{*library};
};

// The project has published its library by the time the fixture is built, before any entry exists;
// entries added later refer to that same library.
TEST_F(ProjectTreeTest, PublishesItsLibraryAndEntriesReferToIt) {
    EXPECT_EQ(ElementLibrary(), library.get());
    EXPECT_EQ(AddRoot()->Library, library.get());
}

// The library stays published while any project over it lives, and no
// longer once the last one has ended; a library published by other means
// in the meantime is left alone.
TEST(ProjectLibraryTest, ALibraryIsPublishedWhileAProjectOverItLives) {
    const auto first = MakeTreeTestLibrary();
    const auto second = MakeTreeTestLibrary();
    {
        // The older project ends while the newer one over the same library lives, so the library
        // must stay published.
        auto older = std::make_unique<TProject>(*first);
        TProject newer(*first);  // a project replaced by one over the same library
        older.reset();
        EXPECT_EQ(ElementLibrary(), first.get());
        EXPECT_EQ(newer.AddElement(first->FindByID(kRootElementID), nullptr)->Library,
                  first.get());
    }
    // Once the last project over first has ended, nothing is published.
    EXPECT_EQ(ElementLibrary(), nullptr);

    SetElementLibrary(second.get());
    {
        // The project publishes first over the directly set second; second is then set again while
        // the project lives, and the project's end leaves that second in place.
        TProject project(*first);
        EXPECT_EQ(ElementLibrary(), first.get());
        SetElementLibrary(second.get());
    }
    EXPECT_EQ(ElementLibrary(), second.get());

    {
        // A project over the library already published leaves it published when it ends.
        TProject project(*second);  // over the library published before
    }
    EXPECT_EQ(ElementLibrary(), second.get());
    // Unpublishes so later tests do not see this test's library.
    SetElementLibrary(nullptr);
}

TEST_F(ProjectTreeTest, NamesPathsAndProjectsFollowTheTree) {
    TPrjElement* root = AddRoot();
    TPrjElement* p = AddProject(root, "Alpha");
    TPrjElement* f = Add(kFolderElementID, p, "Docs");
    TPrjElement* workspace = Add(kTestWorkspaceAppID, f);
    workspace->WorkspaceName = QStringLiteral("notes.txt");
    TPrjElement* unknown = Add(kUnknownElementID, f);
    unknown->ExeName = QStringLiteral("myapp");
    unknown->WorkspaceName = QStringLiteral("ignored");
    TPrjElement* captioned = Add(kTestSimpleAppID, root, "My letters");
    captioned->ExeName = QStringLiteral("writer");

    struct Case {
        TPrjElement* node;
        QString showAs;
        QString ancestorPath;
        TPrjElement* project;
        bool belowP;
        bool belowRoot;
    };
    // Without a caption, a workspace app shows its kind text with the workspace name in brackets,
    // and an unknown element shows its ExeName, ignoring WorkspaceName; the root shows as Root
    // with no caption set. Ancestor paths run nearest first, joined by backslashes and leaving out
    // the root. GetProject and IsDescendantOf do not count the entry itself, so p has no project
    // and is not below p.
    const Case cases[] = {
        {root, "Root", "", nullptr, false, false},
        {p, "Alpha", "", nullptr, false, true},
        {f, "Docs", "Alpha", p, true, true},
        {workspace, "Code (notes.txt)", "Docs\\Alpha", p, true, true},
        {unknown, "myapp", "Docs\\Alpha", p, true, true},
        {captioned, "My letters", "", nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showAs.toStdString());
        EXPECT_EQ(c.node->GetShowAs(), c.showAs);
        EXPECT_EQ(c.node->GetAncestorPath(), c.ancestorPath);
        EXPECT_EQ(c.node->GetProject(), c.project);
        EXPECT_EQ(c.node->IsDescendantOf(p), c.belowP);
        EXPECT_EQ(c.node->IsDescendantOf(root), c.belowRoot);
    }
    // GetProjectOrSelf returns a project as it is, gives the nearest project above for anything
    // else, and passes null through.
    EXPECT_EQ(TPrjElement::GetProjectOrSelf(p), p);
    EXPECT_EQ(TPrjElement::GetProjectOrSelf(workspace), p);
    EXPECT_EQ(TPrjElement::GetProjectOrSelf(nullptr), nullptr);
}

// The IsAutogroup flag on a project entry changes its kind text and makes it no user project;
// GetAutogroup finds an enclosing autogroup and gives null below an ordinary project.
TEST_F(ProjectTreeTest, KindTextAndAutogroup) {
    TPrjElement* root = AddRoot();
    TPrjElement* group = AddProject(root, "Games");
    group->IsAutogroup = true;
    TPrjElement* app = Add(kTestSimpleAppID, group);
    TPrjElement* plain = AddProject(root, "Plain");
    TPrjElement* appInPlain = Add(kTestSimpleAppID, plain);

    EXPECT_EQ(group->GetKindText(), "Autogroup");
    EXPECT_EQ(plain->GetKindText(), "Project");
    EXPECT_EQ(app->GetKindText(), "Simple app");
    EXPECT_EQ(app->GetAutogroup(), group);
    EXPECT_EQ(appInPlain->GetAutogroup(), nullptr);
    EXPECT_FALSE(group->IsUserProject());
    EXPECT_TRUE(plain->IsUserProject());
}

// With no library element the kind text is empty, while kind checks and setting another element
// assert, which AssertionFailure reports as an exception here.
TEST_F(ProjectTreeTest, AnEntryWithoutLibraryElementHasNoKind) {
    TPrjElement* node = AddRoot();
    node->Element = nullptr;
    EXPECT_EQ(node->GetKindText(), "");
    EXPECT_THROW(node->IsProject(), AssertionFailure);
    EXPECT_THROW(node->IsRoot(), AssertionFailure);
    EXPECT_THROW(node->SetElementPtr(nullptr), AssertionFailure);
}

// NextID is one above the highest ID held, not a running counter: with 1, 5 and 3 present it gives
// 6, and deleting 6 gives 6 back, so the next entry reuses it.
TEST_F(ProjectTreeTest, NextIDFollowsTheHighestIDAndIsReusedAfterDeletion) {
    EXPECT_EQ(project.NextID(), 1);
    TPrjElement* root = AddRoot();
    Add(kTestSimpleAppID, root)->ID = 5;
    Add(kTestSimpleAppID, root)->ID = 3;
    ASSERT_EQ(root->ID, 1);
    EXPECT_EQ(project.NextID(), 6);

    TPrjElement* sixth = Add(kTestSimpleAppID, root);
    EXPECT_EQ(sixth->ID, 6);
    EXPECT_EQ(project.NextID(), 7);
    project.DeleteElement(sixth);
    EXPECT_EQ(project.NextID(), 6);
    EXPECT_EQ(Add(kTestSimpleAppID, root)->ID, 6);
}

// AddElement sets the ID, both parent fields, a fresh GUID and the clock's time; only workspace
// apps start with automatic activation by work, and only project entries post WM_PROJECTCHANGED.
TEST_F(ProjectTreeTest, AddingPresetsTheEntryAndAnnouncesOnlyProjects) {
    TPrjElement* root = AddRoot();
    struct Case {
        int32_t elementID;
        bool autoByWork;  // AutoActivate and ByWork on
        int broadcasts;
    };
    const Case cases[] = {
        {kFolderElementID, false, 0},
        {kProjectElementID, false, 1},
        {kTestWorkspaceAppID, true, 0},
        {kTestSimpleAppID, false, 0},
        {kUnknownElementID, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elementID);
        broadcasts.Reset();
        const int32_t expectedID = project.NextID();
        TPrjElement* node = project.AddElement(library->FindByID(c.elementID), root);

        EXPECT_EQ(node->ElementID, c.elementID);
        EXPECT_EQ(node->ID, expectedID);
        EXPECT_EQ(node->Parent, root);
        EXPECT_EQ(node->ParentID, root->ID);
        EXPECT_FALSE(IsEmptyGuid(node->GUID));
        EXPECT_EQ(node->Statistics.FirstUse, kNow);
        EXPECT_EQ(node->Rules.AutoActivate, c.autoByWork);
        EXPECT_EQ(node->Rules.ByWork, c.autoByWork);
        EXPECT_FALSE(node->Rules.ByCaption);
        EXPECT_EQ(broadcasts.Posted(), std::vector<int>(c.broadcasts, WM_PROJECTCHANGED));
    }
    EXPECT_EQ(WM_PROJECTCHANGED, 1624);
    // Items 1 and 2, the folder and the project added in the loop, get distinct GUIDs.
    EXPECT_NE(project.Items(1)->GUID, project.Items(2)->GUID);
}

// AddElementUnder returns null for a null parent, while AddElement asserts on a null library
// element; either way only the root remains and nothing is posted.
TEST_F(ProjectTreeTest, AddingWithoutParentOrLibraryElementAddsNothing) {
    TPrjElement* root = AddRoot();
    EXPECT_EQ(project.AddElementUnder(library->FindByID(kProjectElementID), nullptr), nullptr);
    EXPECT_THROW(project.AddElement(nullptr, root), AssertionFailure);
    EXPECT_EQ(project.Count(), 1);
    EXPECT_TRUE(broadcasts.Posted().empty());
}

TEST_F(ProjectTreeTest, ABusyGrandchildStopsTheDeletionPartWay) {
    TPrjElement* root = AddRoot();
    TPrjElement* folder = Add(kFolderElementID, root, "Folder");
    TPrjElement* before = Add(kTestSimpleAppID, folder, "before");
    TPrjElement* sub = Add(kFolderElementID, folder, "sub");
    TPrjElement* busy = Add(kTestWorkspaceAppID, sub);
    busy->WorkspaceName = QStringLiteral("report.odt");
    Add(kTestSimpleAppID, sub, "after busy, same folder");
    Add(kTestSimpleAppID, folder, "last");
    busy->Lock();
    broadcasts.Reset();

    // The deletion has already removed the last app and the busy entry's later sibling when it
    // reaches the busy entry and throws, naming it; the entries listed before it, and both
    // folders, stay with their links, and nothing is posted.
    try {
        project.DeleteElement(folder);
        FAIL() << "a busy entry was deleted";
    } catch (const EPrjElementError& e) {
        EXPECT_STREQ(e.what(), "Unable to delete \"Code (report.odt)\". This element is busy.");
    }
    QStringList left;
    for (int i = 0; i < project.Count(); ++i) left.append(project.Items(i)->GetShowAs());
    EXPECT_EQ(left, QStringList({"Root", "Folder", "before", "sub", "Code (report.odt)"}));
    EXPECT_EQ(before->Parent, folder);
    EXPECT_EQ(busy->Parent, sub);
    EXPECT_TRUE(broadcasts.Posted().empty());

    // Unlocked, the whole subtree goes and a single broadcast is posted, leaving only the root.
    busy->Unlock();
    project.DeleteElement(folder);
    EXPECT_EQ(project.Count(), 1);
    EXPECT_EQ(broadcasts.Posted(), std::vector<int>{WM_PROJECTCHANGED});
}

// DeleteOne removes just the entry: its child stays but loses both its Parent pointer and its
// ParentID; null asserts for both delete calls.
TEST_F(ProjectTreeTest, DeletingOneEntryLeavesNoChildPointingAtIt) {
    TPrjElement* root = AddRoot();
    TPrjElement* folder = Add(kFolderElementID, root, "Folder");
    TPrjElement* child = Add(kTestSimpleAppID, folder, "child");
    project.DeleteOne(folder);
    EXPECT_EQ(child->Parent, nullptr);
    EXPECT_EQ(child->ParentID, 0);
    EXPECT_THROW(project.DeleteOne(nullptr), AssertionFailure);
    EXPECT_THROW(project.DeleteElement(nullptr), AssertionFailure);
}

// Unlock at zero keeps the count at zero, and locks nest: two locks need two unlocks before the
// entry stops being busy.
TEST_F(ProjectTreeTest, BusyCountNeverGoesBelowZero) {
    TPrjElement* node = AddRoot();
    node->Unlock();
    EXPECT_EQ(node->BusyCount.load(), 0);
    EXPECT_FALSE(node->IsBusy());
    node->Lock();
    node->Lock();
    node->Unlock();
    EXPECT_TRUE(node->IsBusy());
    node->Unlock();
    node->Unlock();
    EXPECT_FALSE(node->IsBusy());
    EXPECT_EQ(node->BusyCount.load(), 0);
}

TEST_F(ProjectTreeTest, SetCurrentProject) {
    TPrjElement* root = AddRoot();
    // Taken before the other projects are added; the disabled and null cases fall back to it.
    TPrjElement* defaultProject = project.GetDefaultProject();
    TPrjElement* current = AddProject(root, "Current");
    TPrjElement* other = AddProject(root, "Other");
    TPrjElement* autogroup = AddProject(root, "Group");
    autogroup->IsAutogroup = true;
    TPrjElement* disabled = AddProject(root, "Disabled");
    disabled->Enabled = false;

    std::vector<TPrjElement*> told;
    project.OnCurrentProjectChange = [&told](TPrjElement* p) { told.push_back(p); };

    struct Case {
        const char* name;
        TPrjElement* argument;
        TPrjElement* currentAfter;
        std::vector<TPrjElement*> told;
    };
    // The same project or an autogroup changes nothing and calls nobody. A disabled project or
    // null switches to the default project, yet the callback receives the argument given, not the
    // default. Whenever the current project changes, the old one becomes the previous.
    const Case cases[] = {
        {"the same project", current, current, {}},
        {"an autogroup", autogroup, current, {}},
        {"a disabled project", disabled, defaultProject, {disabled}},
        {"nil", nullptr, defaultProject, {nullptr}},
        {"another project", other, other, {other}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.SetCurrentProject(current);
        told.clear();
        project.SetCurrentProject(c.argument);
        EXPECT_EQ(project.CurrentProject(), c.currentAfter);
        EXPECT_EQ(told, c.told);
        if (c.currentAfter != current) {
            EXPECT_EQ(project.PreviousProject(), current);
        }
    }
}

TEST_F(ProjectTreeTest, ATreeWithoutDefaultProjectGetsOneOnDemand) {
    TPrjElement* root = AddRoot();
    AddProject(root, "Alpha");
    std::vector<TPrjElement*> told;
    project.OnCurrentProjectChange = [&told](TPrjElement* p) { told.push_back(p); };
    const int32_t nextID = project.NextID();
    broadcasts.Reset();

    // With a root but no default project, GetCurrentProject adds one under the root, marked by the
    // WorkspaceName Default, showing as Other apps and taking the next ID; it becomes current, the
    // callback runs once and one broadcast is posted.
    TPrjElement* current = project.GetCurrentProject();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->IsDefaultProject());
    EXPECT_EQ(current->WorkspaceName, "Default");
    EXPECT_EQ(current->GetShowAs(), "Other apps");
    EXPECT_EQ(current->ElementID, kProjectElementID);
    EXPECT_EQ(current->Parent, root);
    EXPECT_EQ(current->ID, nextID);
    EXPECT_FALSE(IsEmptyGuid(current->GUID));
    EXPECT_EQ(project.CurrentProject(), current);
    EXPECT_EQ(told, std::vector<TPrjElement*>{current});
    EXPECT_EQ(broadcasts.Posted(), std::vector<int>{WM_PROJECTCHANGED});

    // A second lookup and CheckDefaultProject reuse it: no entry is added and the callback is not
    // called again.
    const int count = project.Count();
    EXPECT_EQ(project.GetCurrentProject(), current);
    project.CheckDefaultProject();
    EXPECT_EQ(project.Count(), count);
    EXPECT_EQ(told.size(), 1u);
}

// Without a root neither lookup adds a default project, so the collection stays empty.
TEST_F(ProjectTreeTest, WithoutRootNoDefaultProjectIsMade) {
    EXPECT_EQ(project.GetDefaultProject(), nullptr);
    EXPECT_EQ(project.GetCurrentProject(), nullptr);
    EXPECT_EQ(project.Count(), 0);
}

// The marker is compared case-sensitively, so a lowercase workspace name does not make a default
// project.
TEST_F(ProjectTreeTest, DefaultProjectMarkerIsCaseSensitive) {
    TPrjElement* root = AddRoot();
    TPrjElement* lookalike = AddProject(root, "");
    lookalike->WorkspaceName = QStringLiteral("default");
    EXPECT_FALSE(lookalike->IsDefaultProject());
    EXPECT_NE(project.GetDefaultProject(), lookalike);
}

TEST_F(ProjectTreeTest, ResolveParentsPlacesLoopsAndMissingParentsBelowTheRoot) {
    TPrjElement* root = AddRoot();               // 1
    TPrjElement* a = AddProject(root, "A");      // 2
    TPrjElement* b = AddProject(root, "B");      // 3
    TPrjElement* self = AddProject(root, "C");   // 4
    TPrjElement* d = Add(kTestSimpleAppID, root, "D");  // 5
    TPrjElement* orphan = Add(kTestSimpleAppID, root, "E");  // 6
    TPrjElement* loose = Add(kTestSimpleAppID, nullptr, "F");  // 7
    // As a damaged file would give them: the root below A, A and B each
    // other's parent, C its own, D below B, E below an entry that does not
    // exist. F was stored without parent.
    root->ParentID = a->ID;
    a->ParentID = b->ID;
    b->ParentID = a->ID;
    self->ParentID = self->ID;
    d->ParentID = b->ID;
    orphan->ParentID = 99;

    // ResolveParents rebinds each Parent from ParentID and returns how many links it repaired: the
    // root, whose stored parent is dropped, B, where the A and B loop is cut, C, and E, whose
    // parent is missing. A and D keep their stored parent B, and F stays loose since a root
    // exists.
    EXPECT_EQ(project.ResolveParents(), 4);
    struct Case {
        TPrjElement* node;
        TPrjElement* parent;
    };
    const Case cases[] = {{root, nullptr}, {a, b},       {b, root},        {self, root},
                          {d, b},          {orphan, root}, {loose, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node->GetShowAs().toStdString());
        EXPECT_EQ(c.node->Parent, c.parent);
        EXPECT_EQ(c.node->ParentID, c.parent ? c.parent->ID : 0);
    }
    EXPECT_EQ(d->GetProject(), b);
    std::vector<TPrjElement*> children;
    // GetElementChilds gives all descendants in collection order, so B yields A and D and the root
    // yields five: B, A, D, C and E.
    project.GetElementChilds(b, children);
    EXPECT_EQ(IDs(children), (std::vector<int32_t>{a->ID, d->ID}));
    children.clear();
    project.GetElementChilds(root, children);
    EXPECT_EQ(children.size(), 5u);
    EXPECT_EQ(project.GetRoot(), root);
    EXPECT_EQ(project.Count(), 7);

    // Bound again, the mended links are sound.
    EXPECT_EQ(project.ResolveParents(), 0);
    EXPECT_EQ(b->Parent, root);
}

// Without a root, one is added and every entry stored without parent, or
// below a missing one, is placed below it.
TEST_F(ProjectTreeTest, ResolveParentsAddsAMissingRoot) {
    TPrjElement* loose = AddProject(nullptr, "A");
    TPrjElement* orphan = AddProject(nullptr, "B");
    orphan->ParentID = 77;
    TPrjElement* child = Add(kTestSimpleAppID, orphan, "C");
    // Two are counted, A and B; the added root is not, and C keeps B as its parent.
    EXPECT_EQ(project.ResolveParents(), 2);
    TPrjElement* root = project.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent, nullptr);
    // Three entries plus the added root.
    EXPECT_EQ(project.Count(), 4);
    EXPECT_EQ(loose->Parent, root);
    EXPECT_EQ(orphan->Parent, root);
    EXPECT_EQ(child->Parent, orphan);
    // The default project made on demand lands below the added root.
    EXPECT_EQ(project.GetCurrentProject()->Parent, root);
}

TEST_F(ProjectTreeTest, ResolveParentsKeepsASoundTreeAsItIs) {
    TPrjElement* root = AddRoot();
    TPrjElement* folder = Add(kFolderElementID, root, "F");
    TPrjElement* app = Add(kTestSimpleAppID, folder, "app");
    EXPECT_EQ(project.ResolveParents(), 0);
    EXPECT_EQ(root->Parent, nullptr);
    EXPECT_EQ(folder->Parent, root);
    EXPECT_EQ(app->Parent, folder);
    EXPECT_EQ(project.Count(), 3);
}

TEST_F(ProjectTreeTest, WalksEndOnALoopOfParentLinks) {
    TPrjElement* root = AddRoot();
    TPrjElement* folder = Add(kFolderElementID, root, "F");
    TPrjElement* app = Add(kTestSimpleAppID, folder, "app");
    TPrjElement* outside = AddProject(root, "outside");
    // A loop made after loading: F -> app -> F.
    folder->SetParent(app);

    // Each walk stops on the loop: F and app have no project above them, app counts as below F but
    // not below an unrelated project, the ancestor path returns, F lists app once, and FindSame
    // below outside finds nothing.
    EXPECT_EQ(app->GetProject(), nullptr);
    EXPECT_FALSE(app->IsDescendantOf(outside));
    EXPECT_TRUE(app->IsDescendantOf(folder));
    app->GetAncestorPath();  // ends
    std::vector<TPrjElement*> children;
    project.GetElementChilds(folder, children);
    EXPECT_EQ(IDs(children), std::vector<int32_t>{app->ID});
    EXPECT_EQ(project.FindSame(outside, *app), nullptr);
}

TEST_F(ProjectTreeTest, ChildrenComeDepthFirstInCollectionOrder) {
    TPrjElement* root = AddRoot();                        // 1
    TPrjElement* p = AddProject(root, "P");               // 2
    TPrjElement* f = Add(kFolderElementID, p, "F");       // 3
    Add(kTestSimpleAppID, root, "elsewhere");             // 4
    Add(kTestSimpleAppID, p, "second child");             // 5
    Add(kTestSimpleAppID, f, "grandchild");               // 6
    std::vector<TPrjElement*> list;
    project.GetElementChilds(p, list);
    // Depth-first: F (3), then its grandchild (6), then P's second child (5); entry 4 lies under
    // the root, not P.
    EXPECT_EQ(IDs(list), (std::vector<int32_t>{3, 6, 5}));
}

TEST_F(ProjectTreeTest, ActiveAndPreviousEntries) {
    TPrjElement* root = AddRoot();
    TPrjElement* a = Add(kTestSimpleAppID, root, "a");
    TPrjElement* b = Add(kTestSimpleAppID, root, "b");
    TPrjElement* c = Add(kTestSimpleAppID, root, "c");

    // Each new active entry pushes the old one into the previous slot.
    project.SetActiveElement(a);
    project.SetActiveElement(b);
    EXPECT_EQ(project.ActiveElement(), b);
    EXPECT_EQ(project.PreviousElement(), a);
    // Clearing the active entry turns b into the previous one.
    project.SetActiveElement(nullptr);
    EXPECT_EQ(project.PreviousElement(), b);
    project.SetActiveElement(c);  // no active entry: the previous one stays
    EXPECT_EQ(project.PreviousElement(), b);
    EXPECT_TRUE(project.ValidateActiveElements());

    // The seconds go to the active entry's statistics; with no active entry, as after deleting c,
    // nothing is credited and false is returned.
    EXPECT_TRUE(project.CreditActiveSeconds(7));
    EXPECT_EQ(c->Statistics.ActiveSeconds.load(), 7);

    // Deleting an entry clears the active or previous slot that holds it; with both slots empty,
    // ValidateActiveElements reports false.
    project.DeleteElement(c);
    EXPECT_EQ(project.ActiveElement(), nullptr);
    EXPECT_EQ(project.PreviousElement(), b);
    EXPECT_FALSE(project.CreditActiveSeconds(7));
    project.DeleteElement(b);
    EXPECT_EQ(project.PreviousElement(), nullptr);
    EXPECT_FALSE(project.ValidateActiveElements());
}

TEST_F(ProjectTreeTest, DeletingAFolderAroundTheCurrentProjectFallsBackToTheDefault) {
    TPrjElement* root = AddRoot();
    TPrjElement* defaultProject = project.GetDefaultProject();
    TPrjElement* folder = Add(kFolderElementID, root, "F");
    TPrjElement* inner = AddProject(folder, "inner");
    project.SetCurrentProject(inner);
    project.DeleteElement(folder);
    // Deleting the folder clears the current project, and the next lookup returns the default
    // project made before.
    EXPECT_EQ(project.CurrentProject(), nullptr);
    EXPECT_EQ(project.GetCurrentProject(), defaultProject);
}

TEST_F(ProjectTreeTest, ClearForgetsEverything) {
    TPrjElement* root = AddRoot();
    TPrjElement* p = AddProject(root, "P");
    TPrjElement* app = Add(kTestSimpleAppID, p, "app");
    project.GetDefaultProject();
    project.SetCurrentProject(p);
    project.SetActiveElement(p);
    project.SetActiveElement(app);
    project.Name = QStringLiteral("name");
    project.Version = {2, 1, 1, 1};
    project.Magic = kMagicLegacy;
    project.SetFileName(QStringLiteral("/tmp/x"));

    // Clear drops every entry and all four slots and resets Name, Version and Magic, but keeps the
    // file name.
    project.Clear();
    EXPECT_EQ(project.Count(), 0);
    EXPECT_EQ(project.CurrentProject(), nullptr);
    EXPECT_EQ(project.PreviousProject(), nullptr);
    EXPECT_EQ(project.ActiveElement(), nullptr);
    EXPECT_EQ(project.PreviousElement(), nullptr);
    EXPECT_EQ(project.Name, "");
    EXPECT_EQ(project.Version, (std::array<uint8_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(project.Magic, kMagicCurrent);
    EXPECT_EQ(project.FileName, "/tmp/x");
}

TEST_F(ProjectTreeTest, LookUps) {
    TPrjElement* root = AddRoot();
    TPrjElement* p = AddProject(root, "Ärger");
    TPrjElement* q = AddProject(root, "Q");
    TPrjElement* inP = Add(kTestWorkspaceAppID, p);
    inP->WorkspaceName = QStringLiteral("doc");
    TPrjElement* inQ = Add(kTestWorkspaceAppID, q);
    inQ->WorkspaceName = QStringLiteral("doc");
    TPrjElement* otherRegexp = Add(kTestWorkspaceAppID, q);
    otherRegexp->WorkspaceName = QStringLiteral("doc");
    otherRegexp->Rules.Regexp = QStringLiteral("x");

    // Caption search ignores case, non-ASCII letters included, but does not treat Ä as Ae.
    EXPECT_EQ(project.FindByCaption(QStringLiteral("äRGER")), p);
    EXPECT_EQ(project.FindByCaption(QStringLiteral("Aerger")), nullptr);
    EXPECT_EQ(project.FindByID(q->ID), q);
    EXPECT_EQ(project.FindByID(999), nullptr);
    EXPECT_EQ(project.FindByGUID(inQ->GUID), inQ);
    EXPECT_EQ(project.FindByGUID(NewGuid()), nullptr);
    // Below Q only; the entry itself counts when it lies below the parent.
    EXPECT_EQ(project.FindSame(q, *inP), inQ);
    EXPECT_EQ(project.FindSame(q, *otherRegexp), otherRegexp);
    EXPECT_EQ(project.FindSame(p, *otherRegexp), nullptr);
    EXPECT_TRUE(project.Contains(inP));
    EXPECT_FALSE(project.Contains(nullptr));

    TCommentElement* task = q->Tasks.AddTask(QStringLiteral("write"));
    TCommentElement* copy = q->Tasks.Add();
    copy->Assign(*task);
    TCommentList elsewhere;
    TCommentElement* stranger = elsewhere.AddTask(QString());
    // A task copied by Assign into Q's list is still found in Q; a task from a list outside the
    // project, or null, gives null.
    EXPECT_EQ(project.FindElementByTask(task), q);
    EXPECT_EQ(project.FindElementByTask(copy), q);
    EXPECT_EQ(project.FindElementByTask(stranger), nullptr);
    EXPECT_EQ(project.FindElementByTask(nullptr), nullptr);
}

TEST_F(ProjectTreeTest, UserProjectsAndAutomaticActivation) {
    TPrjElement* root = AddRoot();
    project.GetDefaultProject();
    // The default project alone is no user project; a folder counts, and so does a project.
    EXPECT_FALSE(project.HasUserProjects());
    TPrjElement* folder = Add(kFolderElementID, root, "F");
    EXPECT_TRUE(project.HasUserProjects());
    project.DeleteElement(folder);
    TPrjElement* p = AddProject(root, "P");
    EXPECT_TRUE(project.HasUserProjects());

    TPrjElement* sub = Add(kFolderElementID, p, "sub");
    TPrjElement* app = Add(kTestSimpleAppID, sub, "app");
    struct Case {
        const char* name;
        void (*apply)(TuseElementRules&);
        bool hasNoAutoActivation;
    };
    const Case cases[] = {
        {"no rules", [](TuseElementRules& r) { r.Init(); }, true},
        {"manual by work", [](TuseElementRules& r) { r.SetManualByWork(true); }, true},
        {"auto by work", [](TuseElementRules& r) { r.SetAutoByWork(true); }, false},
        {"auto by caption", [](TuseElementRules& r) { r.SetAutoByCaption(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply(app->Rules);
        // Only automatic activation, by work or by caption, on an entry anywhere below P, here a
        // grandchild, turns HasNoAutoActivation false; manual by work does not, and the default
        // project stays true.
        EXPECT_EQ(project.HasNoAutoActivation(p), c.hasNoAutoActivation);
        EXPECT_TRUE(project.HasNoAutoActivation(project.GetDefaultProject()));
    }
}

}  // namespace
}  // namespace kairon

/*
 * Checks how FillProjectList flattens a project tree: the order children come in, which element
 * kinds are listed, and the empty result for a tree without root. Results are compared either as
 * the joined strings or field by field.
 */
#include "model/ProjectList.h"

#include <gtest/gtest.h>

#include "model/testing/TreeTestLibrary.h"

namespace kairon {
namespace {

// The root's children are pushed A then B, so B pops first: Root, then 1,B, then A at depth 1
// followed by its folder F at depth 2.
TEST(FillProjectList, ChildrenFollowTheirParentInReverseCollectionOrder) {
    TestTree tree;
    tree.root->Caption = "Root";
    TPrjElement* a = tree.Add(kProjectElementID, tree.root, "A");
    tree.Add(kFolderElementID, a, "F");
    tree.Add(kProjectElementID, tree.root, "B");

    EXPECT_EQ(ProjectListStrings(FillProjectList(tree.project)),
              (QStringList{"Root", "1,B", "1,A", "2,F"}));
}

TEST(FillProjectList, ListsProjectsAndFoldersOnlyWithTheirOwnData) {
    TestTree tree;
    TPrjElement* games = tree.Autogroup("Games, Fun", "Games");
    tree.Add(kTestSimpleAppID, games, "Writer");
    TPrjElement* folder = tree.Add(kFolderElementID, games, "%1 <b>");

    // The simple app is skipped, being neither project nor folder, and the comma and markup in the
    // names stay as given.
    const std::vector<TProjectListEntry> entries = FillProjectList(tree.project);

    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].GUID, tree.root->GUID);
    EXPECT_EQ(entries[1].Depth, 1);
    EXPECT_EQ(entries[1].Name, "Games, Fun");
    EXPECT_EQ(entries[1].GUID, games->GUID);
    EXPECT_EQ(entries[2].Depth, 2);
    EXPECT_EQ(entries[2].Name, "%1 <b>");
    EXPECT_EQ(entries[2].GUID, folder->GUID);
}

TEST(FillProjectList, WithoutARootTheListIsEmpty) {
    auto library = MakeTreeTestLibrary();
    TProject project(*library);
    project.AddElement(library->FindByID(kProjectElementID), nullptr);
    EXPECT_TRUE(FillProjectList(project).empty());
}

}  // namespace
}  // namespace kairon

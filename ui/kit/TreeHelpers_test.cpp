/*
 * Tests the tree path helpers on a small tree built anew for each test, and the saving and
 * restoring of a list's focus and selection through TListViewState.
 */
#include "ui/kit/TreeHelpers.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ui/kit/ListViewState.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

class TreeHelpersTest : public ::testing::Test {
protected:
    TreeHelpersTest() {
        // a > B > c > d (one child each), a > E; root b
        a = Item(nullptr, "a");
        bigB = Item(a, "B");
        c = Item(bigB, "c");
        d = Item(c, "d");
        e = Item(a, "E");
        rootB = Item(nullptr, "b");
    }
    QTreeWidgetItem* Item(QTreeWidgetItem* parent, const char* text) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, text);
        return item;
    }
    // Declared before the tree, so the application exists before any widget is built.
    QApplication& app = TestApplication();
    QTreeWidget tree;
    // The items belong to the tree, which deletes them when it is destroyed.
    QTreeWidgetItem *a, *bigB, *c, *d, *e, *rootB;
};

TEST_F(TreeHelpersTest, FindByPathIgnoresCaseAndNeedsEveryComponent) {
    // A matches a and b matches B, although the cases differ.
    EXPECT_EQ(FindTreeNodeByPath("A\\b", tree, {}, false), bigB);
    EXPECT_EQ(FindTreeNodeByPath("E\\b", tree, {}, false), nullptr);  // no E at the top
    // E has no child b, and the top-level b is not searched below a.
    EXPECT_EQ(FindTreeNodeByPath("a\\E\\b", tree, {}, false), nullptr);  // root b does not count
    EXPECT_EQ(FindTreeNodeByPath("b", tree, {}, false), rootB);

    c->setData(0, Qt::UserRole, 7);
    // otherC comes after c under B, so both match "c" by text and c would be found first.
    auto* otherC = Item(bigB, "C");
    otherC->setData(0, Qt::UserRole, 8);
    // With ByData the earlier c, whose data is 7, is skipped for otherC.
    EXPECT_EQ(FindTreeNodeByPath("a\\b\\c", tree, 8, true), otherC);
    EXPECT_EQ(FindTreeNodeByPath("a\\b\\c", tree, 9, true), nullptr);
}

TEST_F(TreeHelpersTest, PathsAndDescendants) {
    EXPECT_EQ(GetNodePath(a), "a");
    EXPECT_EQ(GetNodePath(d), "a\\B\\c\\d");
    EXPECT_EQ(GetNodePath(nullptr), "");
    std::vector<QTreeWidgetItem*> list;
    CollectChildNodes(a, list);
    // Depth first in child order: B, then its descendants c and d, then E.
    EXPECT_EQ(list, (std::vector<QTreeWidgetItem*>{bigB, c, d, e}));
}

TEST_F(TreeHelpersTest, EnsurePathAddsOnlyTheMissingTail) {
    // A and b are matched by the existing a and B, whose texts keep their own case; only new and
    // leaf are made.
    QTreeWidgetItem* made = EnsureTreePath("A\\b\\new\\leaf", tree, {});
    EXPECT_EQ(GetNodePath(made), "a\\B\\new\\leaf");
    // B now holds c and the new item.
    EXPECT_EQ(bigB->childCount(), 2);
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    // The same path a second time finds the items already made and adds none.
    EXPECT_EQ(EnsureTreePath("a\\b\\new\\leaf", tree, {}), made);
    EXPECT_EQ(EnsureTreePath("", tree, {}), nullptr);
}

TEST_F(TreeHelpersTest, DeleteBranchClimbsThroughSingleChildParents) {
    DeleteTreeBranch(d);  // c and B have one child each; a has two
    ASSERT_EQ(a->childCount(), 1);
    EXPECT_EQ(a->child(0), e);
    // a and the top-level b both remain.
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    DeleteTreeBranch(nullptr);
}

TEST_F(TreeHelpersTest, RestoredFocusFallsBackToTheLastItem) {
    QTreeWidget list;
    for (const char* text : {"one", "two", "three"}) new QTreeWidgetItem(&list, QStringList{text});
    TListViewState state;
    // Index 9 is past the three items, and no item has the caption "gone".
    state.FocusedIndex = 9;
    state.SelectedCaptions = {"gone"};
    RestoreListViewState(list, state, false);
    // With nothing found, the current item falls back to the last one.
    EXPECT_EQ(list.currentItem(), list.topLevelItem(2));

    list.topLevelItem(0)->setSelected(true);
    // NoUpdate moves the current item without changing the selection, so the saved state keeps
    // "one" as selected and index 1 as focused.
    list.setCurrentItem(list.topLevelItem(1), 0, QItemSelectionModel::NoUpdate);
    const TListViewState saved = SaveListViewState(list);
    EXPECT_EQ(saved.FocusedIndex, 1);
    EXPECT_EQ(saved.SelectedCaptions, QStringList{"one"});
    list.clearSelection();
    RestoreListViewState(list, saved, false);
    EXPECT_TRUE(list.topLevelItem(0)->isSelected());
    EXPECT_EQ(list.currentItem(), list.topLevelItem(0));  // the last caption found
}

}  // namespace
}  // namespace kairon

/*
 * Exercises TElBaseView with a four-element library and category files written into a temporary
 * directory: loading with expand buttons, an empty tree after a failing file, lazy filling on
 * expansion, and the leaf a category becomes when there is no library.
 */
#include "ui/kit/ElBaseView.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "base/FileErrors.h"
#include "model/CategoryFile.h"
#include "model/ElementLibrary.h"
#include "model/testing/ElementBuilder.h"
#include "ui/kit/Icons.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

class ElBaseViewTest : public ::testing::Test {
protected:
    ElBaseViewTest() {
        std::vector<TElement> elements;
        int id = 100;
        // IDs run from 100 to 103 in this order. Only 100 and 103 are expected under Office\Text,
        // so the lower-case path of 102 does not count as that category.
        for (const char* path : {"Office\\Text\\Editor", "Office\\Misc", "office\\text\\Other",
                                 "Office\\Text\\Viewer"})
            elements.push_back(MakeElement(id++, path, "", "", 1));
        library_ = TElementLibrary::FromElements(std::move(elements));
    }

    QString WriteFile(const QByteArray& bytes) {
        // The same file name is reused and truncated, so each call replaces what the view reads
        // next.
        const QString path = dir_.filePath(QStringLiteral("category.tre"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    QTreeWidgetItem* Find(const QString& text) {
        const auto found = view_.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    QStringList ChildTexts(const QTreeWidgetItem* item) {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
        return texts;
    }

    // Members are built in declaration order, so the application exists before view_.
    QApplication& app_ = TestApplication();  // before any widget
    QTemporaryDir dir_;
    std::unique_ptr<TElementLibrary> library_;
    TElBaseView view_;
};

TEST_F(ElBaseViewTest, LoadsEveryCategoryWithAnExpandButton) {
    // Text, indented by a tab, is expected as Office's only child, and Games as a second top-level
    // node.
    view_.SetCategories(WriteFile("Office\n\tText\nGames\n"));
    ASSERT_EQ(view_.topLevelItemCount(), 2);
    EXPECT_EQ(ChildTexts(view_.topLevelItem(0)), QStringList{"Text"});
    for (const char* name : {"Office", "Text", "Games"})
        EXPECT_EQ(Find(name)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator) << name;
    EXPECT_TRUE(view_.isHeaderHidden());
    EXPECT_EQ(view_.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(ElBaseViewTest, AFileThatFailsLeavesAnEmptyTree) {
    view_.SetCategories(WriteFile("Office\n\tText\n"));
    // A doubly indented line is malformed, and the tree loaded earlier is still cleared.
    EXPECT_THROW(view_.SetCategories(WriteFile("Office\n\t\tText\n")), ECategoryFile);
    EXPECT_EQ(view_.topLevelItemCount(), 0);

    view_.SetCategories(WriteFile("Office\n"));
    // A missing file throws EFOpenError and likewise leaves no nodes.
    EXPECT_THROW(view_.SetCategories(dir_.filePath(QStringLiteral("missing.tre"))), EFOpenError);
    EXPECT_EQ(view_.topLevelItemCount(), 0);
}

TEST_F(ElBaseViewTest, ExpandingAddsTheCategorysElementsOnce) {
    view_.SetLibrary(library_.get());
    view_.SetCategories(WriteFile("Office\n\tText\nGames\n"));
    QTreeWidgetItem* office = Find(QStringLiteral("Office"));
    QTreeWidgetItem* text = Find(QStringLiteral("Text"));
    QTreeWidgetItem* games = Find(QStringLiteral("Games"));

    view_.expandItem(office);
    // Office already has Text as a child, so the expansion returns early and Misc (101) is not
    // added.
    EXPECT_EQ(ChildTexts(office), QStringList{"Text"});  // no element of its own

    view_.expandItem(text);
    ASSERT_EQ(ChildTexts(text), (QStringList{"Editor", "Viewer"}));
    EXPECT_EQ(view_.ElementOf(text->child(0))->ID, 100);
    EXPECT_EQ(view_.ElementOf(text->child(1))->ID, 103);
    EXPECT_EQ(view_.ElementOf(text), nullptr);
    EXPECT_EQ(text->child(1)->icon(0).cacheKey(), ApplicationIcon().cacheKey());

    view_.collapseItem(text);
    view_.expandItem(text);
    // Expanding again finds the children already there and adds no duplicates.
    EXPECT_EQ(text->childCount(), 2);

    view_.expandItem(games);
    EXPECT_EQ(games->childCount(), 0);
    // Games matches no element, so it loses its button and stays collapsed.
    EXPECT_EQ(games->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    EXPECT_FALSE(games->isExpanded());
}

TEST_F(ElBaseViewTest, WithoutALibraryACategoryBecomesALeaf) {
    view_.SetCategories(WriteFile("Office\n\tText\n"));
    QTreeWidgetItem* text = Find(QStringLiteral("Text"));
    view_.expandItem(text);
    EXPECT_EQ(text->childCount(), 0);
    EXPECT_EQ(text->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
}

}  // namespace
}  // namespace kairon

#include "model/Autogroups.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QStringList>

#include <memory>

#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "model/testing/TreeTestLibrary.h"

namespace kairon {
namespace {

class AutogroupsTest : public ::testing::Test, protected TestTree {
protected:
    QStringList Captions(const std::vector<TAutogroupItem>& items) {
        QStringList names;
        for (const TAutogroupItem& item : items) names.append(item.Node->Caption);
        return names;
    }
};

TEST_F(AutogroupsTest, AnEntryMatchesAsACaseInsensitivePrefixOfTheCategoryPath) {
    const QString manyBlanks = QStringLiteral("x,").repeated(255);
    const struct {
        QString categories;
        QString path;
        bool expected;
    } cases[] = {
        {"Office,Games", "office\\Writers", true},
        {"Office,Games", "GAMES", true},
        {"Office,Games", "Gam", false},
        {"Office,Games", "Internet\\Office", false},
        {"Office, Games", "Games", false},  // the entry is " Games"
        {"Office, Games", " games\\Cards", true},
        {"A,,B", "b\\Board", true},          // nothing after an empty entry is lost
        {",Games,", "Games", true},
        {"", "", false},
        {"", "Office", false},
        {",,", "Office", false},
        {QStringLiteral("Büro"), QStringLiteral("BÜRO\\Post"), true},
        {manyBlanks + "Office", "Office", true},          // the 256th entry
        {manyBlanks + "x,Office", "Office", false},       // the 257th is not looked at
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.categories.left(20) + " / " + c.path).toStdString());
        EXPECT_EQ(AutogroupMatches(*Autogroup("G", c.categories), c.path), c.expected);
    }
}

TEST_F(AutogroupsTest, OnlyAutogroupProjectsMatch) {
    TPrjElement* plain = Add(kProjectElementID, root, "Plain");
    plain->Categories = QStringLiteral("Office");
    TPrjElement* folder = Add(kFolderElementID, root, "Folder");
    folder->IsAutogroup = true;
    folder->Categories = QStringLiteral("Office");
    EXPECT_FALSE(AutogroupMatches(*plain, QStringLiteral("Office")));
    EXPECT_FALSE(AutogroupMatches(*folder, QStringLiteral("Office")));
    EXPECT_EQ(project.FindAutogroupFor(QStringLiteral("Office")), nullptr);
    EXPECT_EQ(project.FindAutogroupByCategory(QStringLiteral("Office")), nullptr);
}

TEST_F(AutogroupsTest, FindingForAPathSkipsDisabledAutogroups) {
    Autogroup("Disabled", "Games")->Enabled = false;
    TPrjElement* enabled = Autogroup("Enabled", "Office,Games");
    EXPECT_EQ(project.FindAutogroupFor(QStringLiteral("Games\\Cards")), enabled);
    EXPECT_EQ(project.FindAutogroupFor(QStringLiteral("Internet")), nullptr);
}

TEST_F(AutogroupsTest, FindingByCategoryIsExactAndIgnoresEnabled) {
    TPrjElement* disabled = Autogroup("Disabled", "Office,Games");
    disabled->Enabled = false;
    TPrjElement* writers = Autogroup("Writers", "Office\\Writers");
    const struct {
        const char* category;
        TPrjElement* expected;
    } cases[] = {
        {"games", disabled},
        {"Office", disabled},
        {"office\\writers", writers},
        {"Office\\Wri", nullptr},  // no prefix matching, either way
        {"Gam", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(project.FindAutogroupByCategory(QString::fromUtf8(c.category)), c.expected);
    }
}

TEST_F(AutogroupsTest, ListsAutogroupsInCollectionOrderWithTheirDisplayNames) {
    TPrjElement* folder = Add(kFolderElementID, root, "Groups");
    TPrjElement* games = Autogroup("Games", "Games", folder);
    Add(kProjectElementID, root, "Plain");
    TPrjElement* unnamed = Autogroup("", "Office");
    const std::vector<TAutogroupItem> items = project.GetAutogroups();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Name, QStringLiteral("Games"));
    EXPECT_EQ(items[0].Node, games);
    EXPECT_EQ(items[1].Name, QStringLiteral("Project"));  // the library name stands in
    EXPECT_EQ(items[1].Node, unnamed);
}

TEST_F(AutogroupsTest, RemovingAllTakesNestedAutogroupsAndTheirEntries) {
    TPrjElement* folder = Add(kFolderElementID, root, "Groups");
    TPrjElement* outer = Autogroup("Outer", "Games", folder);
    Autogroup("Inner", "Office", outer);
    Add(kTestSimpleAppID, Autogroup("Last", "Internet"));
    TPrjElement* plain = Add(kProjectElementID, root, "Plain");
    TPrjElement* kept = Add(kTestSimpleAppID, plain);

    project.RemoveAllAutogroups();

    EXPECT_TRUE(project.GetAutogroups().empty());
    EXPECT_EQ(project.Count(), 4);  // root, folder, plain and its entry
    EXPECT_TRUE(project.Contains(folder));
    EXPECT_TRUE(project.Contains(kept));
}

TEST_F(AutogroupsTest, RemovingAllStopsAtABusyEntry) {
    Autogroup("First", "Games");
    TPrjElement* busy = Add(kTestSimpleAppID, Autogroup("Second", "Office"));
    Autogroup("Third", "Internet");
    busy->Lock();
    EXPECT_THROW(project.RemoveAllAutogroups(), EPrjElementError);
    EXPECT_EQ(Captions(project.GetAutogroups()),
              QStringList({QStringLiteral("Second"), QStringLiteral("Third")}));
    EXPECT_TRUE(project.Contains(busy));
    busy->Unlock();
}

TEST_F(AutogroupsTest, TheFolderIsMadeOnceBelowTheRootAndKeptWhateverItsCaption) {
    TPrjElement* made = project.GetAutoGroupsFolder();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsFolder());
    EXPECT_EQ(made->Parent, root);
    EXPECT_EQ(made->Caption, QStringLiteral("Auto Groups"));
    EXPECT_EQ(project.GetAutoGroupsFolder(), made);

    made->Caption = QStringLiteral("My groups");
    EXPECT_EQ(project.GetAutoGroupsFolder(), made);
    EXPECT_EQ(project.Count(), 2);

    // The project file keeps what the folder is.
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    project.SaveToStream(file);
    file.seek(0);
    TestTree loaded;
    loaded.project.LoadFromStream(file);
    const int count = loaded.project.Count();
    TPrjElement* found = loaded.project.GetAutoGroupsFolder();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Caption, QStringLiteral("My groups"));
    EXPECT_EQ(loaded.project.Count(), count);
}

// A name the user typed never makes an entry of theirs the autogroups' home:
// a new autogroup would be filed there, and deleting it would take the
// autogroups along.
TEST_F(AutogroupsTest, ANodeOfTheUserNamedAutoGroupsIsNotTheirFolder) {
    const struct {
        const char* name;
        int32_t elementID;
        const char* caption;
    } cases[] = {
        {"a project", kProjectElementID, "Auto Groups"},
        {"a project in other case", kProjectElementID, "auto groups"},
        {"a folder", kFolderElementID, "Auto Groups"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestTree t;
        TPrjElement* users = t.Add(c.elementID, t.root, QString::fromUtf8(c.caption));
        TPrjElement* folder = t.project.GetAutoGroupsFolder();
        ASSERT_NE(folder, nullptr);
        EXPECT_NE(folder, users);
        EXPECT_TRUE(folder->IsFolder());
        EXPECT_EQ(folder->Parent, t.root);
        EXPECT_EQ(t.project.GetAutogroupsParent(), folder);
    }
}

TEST_F(AutogroupsTest, NewAutogroupsGoWhereTheExistingOnesAre) {
    EXPECT_EQ(project.GetAutogroupsParent()->Caption, QStringLiteral("Auto Groups"));

    TPrjElement* outer = Add(kFolderElementID, root, "Outer");
    TPrjElement* mine = Add(kFolderElementID, root, "Mine");
    Autogroup("Loose", "Internet");  // directly below the root
    Autogroup("Games", "Games", mine);
    Add(kFolderElementID, outer, "Empty");
    EXPECT_EQ(project.GetAutogroupsParent(), mine);
}

// Of the folders above the first autogroup below one, the first in
// collection order, whether it is the outer or the inner one.
TEST_F(AutogroupsTest, NewAutogroupsGoToTheFirstFolderAboveTheFirstOne) {
    for (const bool firstOutside : {true, false}) {
        SCOPED_TRACE(firstOutside ? "the first folder outside" : "the first folder inside");
        TestTree t;
        TPrjElement* first = t.Add(kFolderElementID, t.root, "First");
        TPrjElement* second = t.Add(kFolderElementID, t.root, "Second");
        if (firstOutside) t.project.SetParentLocked(second, first);
        else t.project.SetParentLocked(first, second);
        TPrjElement* plain = t.Add(kProjectElementID, firstOutside ? second : first, "Plain");
        t.Autogroup("Games", "Games", plain);
        EXPECT_EQ(t.project.GetAutogroupsParent(), first);
    }
}

}  // namespace
}  // namespace kairon

/*
 * Builds a selector over a one-application library and a small category file. It then checks which
 * nodes allow Ok, and that Execute reports the chosen path only for Ok.
 */
#include "ui/appbase/CatSelector.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "model/ElementLibrary.h"
#include "model/testing/ElementBuilder.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "ui/kit/ElBaseView.h"
#include "ui/kit/TreeHelpers.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

class CatSelectorTest : public ::testing::Test {
protected:
    CatSelectorTest() {
        TestApplication();
        std::vector<TElement> elements;
        // The only application sits under Office\Text, so that leaf has an element child while
        // Sheets and Games have none.
        elements.push_back(MakeElement(100, "Office\\Text\\Editor", "", "", 1));
        library = TElementLibrary::FromElements(std::move(elements));
        const QString file = dir.filePath("category.tre");
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // Office has the sub-categories Text and Sheets; Games is a top-level category with none.
        out.write("Office\n\tText\n\tSheets\nGames\n");
        out.close();
        selector = std::make_unique<TfCatSelector>();
        selector->SetLibrary(library.get());
        selector->SetCategoriesFile(file);
    }
    // Looks up a node with the same arguments SelectPath passes, so case is ignored here too.
    QTreeWidgetItem* Node(const char* path) {
        return FindTreeNodeByPath(QString::fromLatin1(path), selector->Tree(), {}, false);
    }
    bool OkEnabled() { return selector->findChild<QPushButton*>("bOk")->isEnabled(); }

    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    QTemporaryDir dir;
    std::unique_ptr<TElementLibrary> library;
    std::unique_ptr<TfCatSelector> selector;
};

TEST_F(CatSelectorTest, OnlyACategoryWithoutSubcategoriesCanBeChosen) {
    const struct {
        const char* name;
        const char* path;
        bool expand;
        bool ok;
    } cases[] = {
        {"with sub-categories", "Office", false, false},
        {"a leaf", "Office\\Text", false, true},
        {"a leaf shown with its applications", "Office\\Text", true, true},
        {"an application", "Office\\Text\\Editor", false, false},
        {"an empty leaf", "Games", false, true},
        {"given in other case", "office\\SHEETS", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one selector, so a node expanded here stays expanded for the later
        // cases.
        if (c.expand) Node(c.path)->setExpanded(true);
        selector->SelectPath(QString::fromLatin1(c.path));
        ASSERT_NE(selector->Tree().currentItem(), nullptr);
        // Compared lower-cased, because a path given in other case selects the node under its own
        // spelling.
        EXPECT_EQ(GetNodePath(selector->Tree().currentItem()).toLower(), QString(c.path).toLower());
        EXPECT_EQ(OkEnabled(), c.ok);
    }
}

TEST_F(CatSelectorTest, OkGivesThePathOfTheChosenCategory) {
    for (const char* button : {"bOk", "bCancel"}) {
        SCOPED_TRACE(button);
        selector->SelectPath("Office\\Text");
        // Queued so the click runs once Execute's exec loop has started.
        QTimer::singleShot(0, selector.get(),
                           [&] { selector->findChild<QPushButton*>(button)->click(); });
        QTimer deadline;
        deadline.setSingleShot(true);
        // A deadline that ends the dialog with code 2, the dialog's cancel code, keeps a missed
        // click from hanging the test.
        QObject::connect(&deadline, &QTimer::timeout, selector.get(), [&] { selector->done(2); });
        deadline.start(kPollDeadline);
        const bool chosen = selector->Execute();
        EXPECT_EQ(chosen, QString(button) == "bOk");
        // Each round selects Office\Text again; Execute clears Path first, so after Cancel it is
        // empty.
        EXPECT_EQ(selector->Path(), chosen ? "Office\\Text" : "");
    }
}

}  // namespace
}  // namespace kairon

// The description windows under a real window manager, every text whole;
// write screenshots/appbase-editor.png, screenshots/description-editor-*.png
// (each page, with the fixture's names and with long ones) and
// screenshots/category-selector.png.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "model/AppBase.h"
#include "model/ElementLibrary.h"
#include "model/testing/ElementBuilder.h"
#include "model/testing/LogFixtures.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/FakeWindowSystem.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/appbase/AppBaseDescEditor.h"
#include "ui/appbase/AppBaseEditor.h"
#include "ui/appbase/CatSelector.h"
#include "ui/kit/ElBaseView.h"
#include "ui/testing/AppBaseFixtures.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/PointerClicks.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// Fixture for the screenshot tests: builds the test application, loads the shipped hints file into
// HintsList for the test and empties it afterwards, and keeps a fake settings store installed for
// the test's lifetime.
class AppBaseScreenshot : public ::testing::Test {
protected:
    AppBaseScreenshot() {
        TestApplication();
        LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
    }
    ~AppBaseScreenshot() override { HintsList.clear(); }

    // Shows the window and waits until the window manager exposes it, then checks that the layout
    // keeps texts whole: visible buttons at least as wide as their size hint, tabs, choosers and
    // visible item views whole or tipped, and wrapped texts fitting. The grab is then saved under
    // the screenshot directory.
    static void ShowAndCheck(QWidget& window, const char* shot) {
        window.show();
        // An ASSERT in this helper returns only from the helper; the calling test goes on but is
        // marked failed.
        ASSERT_TRUE(
            PollUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
        ExpectWholeAndApart(window);
        for (auto* button : window.findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) continue;
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
        ExpectTabsWhole(window);
        ExpectChoosersWholeOrTipped(window);
        for (auto* view : window.findChildren<QAbstractItemView*>())
            if (view->isVisible()) ExpectItemsWholeOrTipped(*view);
        EXPECT_TRUE(WrappedTextsFit(window));
        ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
        EXPECT_TRUE(window.grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/") + shot));
    }

    // Declared before installed, so the store exists when installed is built and is destroyed only
    // after it.
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    // Holds the description and category files; removed with the fixture.
    QTemporaryDir dir;
};

// Once with the fixture's names and once with a long name and executable.
TEST_F(AppBaseScreenshot, DescriptionList) {
    // A 60-character executable and a 120-character Show As cut from a repeated phrase, for the
    // long-text round.
    const RecordFields longOne{QByteArray(60, 'g'),
                               QByteArray("Gizmo studio ").repeated(10).left(120), "Tools"};
    const struct {
        const char* shot;
        RecordFields first;
    } rounds[] = {{"appbase-editor.png", kWriter}, {"appbase-editor-long.png", longOne}};
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.shot);
        // The round's first record is followed by complete and incomplete fixtures, so the list
        // shows both kinds.
        WriteFileBytes(dir.filePath("newAps.abe"),
                       DescriptionFile({r.first, kNameOnly, kNoCategory, kChess}));
        FakeWindowSystem windows;
        // The base is active only while the window is checked and is deactivated before the next
        // round.
        TAppBase appBase(dir.filePath("newAps.abe"), windows);
        appBase.SetActive(true);
        TAppBaseHost host;
        host.AppsAddress = "apps@example.org";
        TfAppBase window(appBase, host);
        window.FillList();
        window.List().topLevelItem(0)->setSelected(true);
        ShowAndCheck(window, r.shot);
        appBase.SetActive(false);
    }
}

// Every page of the editor, once with the fixture's names and once with
// long ones.
TEST_F(AppBaseScreenshot, DescriptionEditorOnEveryPage) {
    const char* const pages[] = {"main", "simple", "multiproject", "additional"};
    for (const bool longNames : {false, true}) {
        SCOPED_TRACE(longNames ? "long names" : "fixture names");
        // The long variant reuses the 120-character phrase, also inside the window lines.
        const QString name = longNames ? QString("Gizmo studio ").repeated(10).left(120) : "Gizmo";
        TAppBaseItem item;
        item.ExeName = longNames ? QString(60, 'g') : QString("gizmo");
        item.ShowAs = name;
        // Window lines are CRLF-separated entries, each a title and a class joined by "<|>", some
        // ending in "<%>".
        item.WindowLines = "Report.txt - " + name + "<|>GizmoMain<%>\r\nFind and replace<|>" +
                           "GizmoDialog\r\n" + name + " settings<|>GizmoPrefs<%>";
        item.SingleChecks = "101";
        item.NoProjects = 1;
        TfAppBaseDescEd editor;
        editor.LoadFromItem(item);
        auto* tabs = editor.findChild<QTabWidget*>("Advanced");
        // The loop names each page from pages[], so exactly four tabs are required.
        ASSERT_EQ(tabs->count(), 4);
        for (int page = 0; page < tabs->count(); ++page) {
            SCOPED_TRACE(pages[page]);
            editor.show();
            ASSERT_TRUE(PollUntil([&] { return tabs->isVisible(); }));
            // Clicked, then polled, because the current index is checked only once the change has
            // taken effect.
            ClickTab(*tabs, page);
            ASSERT_TRUE(PollUntil([&] { return tabs->currentIndex() == page; }));
            const QString shot =
                QString("description-editor-%1%2.png").arg(pages[page], longNames ? "-long" : "");
            ShowAndCheck(editor, shot.toUtf8().constData());
        }
    }
}

TEST_F(AppBaseScreenshot, CategorySelector) {
    std::vector<TElement> elements;
    // Two applications under Office\Text give that category element children.
    elements.push_back(MakeElement(100, "Office\\Text\\Word processor", "", "", 1));
    elements.push_back(MakeElement(101, "Office\\Text\\Plain text editor", "", "", 1));
    const auto library = TElementLibrary::FromElements(std::move(elements));
    const QString file = dir.filePath("category.tre");
    // Tab-indented lines are sub-categories: Office has three, Development one, Games none.
    WriteFileBytes(
        file, "Office\n\tText\n\tSpreadsheets\n\tPresentations\nGames\nDevelopment\n\tCompilers\n");
    TfCatSelector selector;
    selector.SetLibrary(library.get());
    selector.SetCategoriesFile(file);
    selector.Tree().expandAll();
    selector.SelectPath("Office\\Text");
    ShowAndCheck(selector, "category-selector.png");
}

}  // namespace
}  // namespace kairon

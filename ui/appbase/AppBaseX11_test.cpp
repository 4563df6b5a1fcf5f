// The description windows under a real window manager, every text whole;
// write screenshots/appbase-editor.png, screenshots/description-editor.png
// (and -main.png, its first page) and screenshots/category-selector.png.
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
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

class AppBaseScreenshot : public ::testing::Test {
protected:
    AppBaseScreenshot() {
        TestApplication();
        LoadHints(QStringLiteral(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
    }
    ~AppBaseScreenshot() override { HintsList.clear(); }

    static void ShowAndCheck(QWidget& window, const char* shot) {
        window.show();
        ASSERT_TRUE(
            PollUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
        for (auto* button : window.findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) continue;
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
        for (auto* label : window.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->wordWrap()) continue;
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        EXPECT_TRUE(WrappedTextsFit(window));
        ASSERT_TRUE(QDir().mkpath(KAIRON_SCREENSHOT_DIR));
        EXPECT_TRUE(window.grab().save(QStringLiteral(KAIRON_SCREENSHOT_DIR "/") + shot));
    }

    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    QTemporaryDir dir;
};

TEST_F(AppBaseScreenshot, DescriptionList) {
    WriteFileBytes(dir.filePath("newAps.abe"),
                   DescriptionFile({kWriter, kNameOnly, kNoCategory, kChess}));
    FakeWindowSystem windows;
    TAppBase appBase(dir.filePath("newAps.abe"), windows);
    appBase.SetActive(true);
    TAppBaseHost host;
    host.AppsAddress = "apps@example.org";
    TfAppBase window(appBase, host);
    window.FillList();
    window.List().topLevelItem(0)->setSelected(true);
    ShowAndCheck(window, "appbase-editor.png");
    appBase.SetActive(false);
}

TEST_F(AppBaseScreenshot, DescriptionEditorOnTheSimpleApplicationPage) {
    TAppBaseItem item;
    item.ExeName = "gizmo";
    item.ShowAs = "Gizmo";
    item.WindowLines =
        "Report.txt - Gizmo<|>GizmoMain<%>\r\nFind and replace<|>GizmoDialog\r\nGizmo "
        "settings<|>GizmoPrefs<%>";
    item.SingleChecks = "101";
    item.NoProjects = 1;
    TfAppBaseDescEd editor;
    editor.LoadFromItem(item);
    editor.findChild<QTabWidget*>("Advanced")->setCurrentIndex(1);
    ShowAndCheck(editor, "description-editor.png");
    editor.findChild<QTabWidget*>("Advanced")->setCurrentIndex(0);
    ShowAndCheck(editor, "description-editor-main.png");
}

TEST_F(AppBaseScreenshot, CategorySelector) {
    std::vector<TElement> elements;
    elements.push_back(MakeElement(100, "Office\\Text\\Word processor", "", "", 1));
    elements.push_back(MakeElement(101, "Office\\Text\\Plain text editor", "", "", 1));
    const auto library = TElementLibrary::FromElements(std::move(elements));
    const QString file = dir.filePath("category.tre");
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

// The question dialog and the to-do editor under a real window manager:
// every text whole, nothing overlapping; writes screenshots/question-dialog.png,
// screenshots/todo-editor.png, screenshots/new-application.png and
// screenshots/autogroups.png.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "model/Tasks.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/dialogs/PrjGroups.h"
#include "ui/dialogs/Teacher.h"
#include "ui/dialogs/TodoEditor.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

void ShowAndWait(QWidget& window) {
    window.show();
    ASSERT_TRUE(
        PollUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
}

void SaveShot(QWidget& window, const char* name) {
    ASSERT_TRUE(QDir().mkpath(KAIRON_SCREENSHOT_DIR));
    EXPECT_TRUE(window.grab().save(QStringLiteral(KAIRON_SCREENSHOT_DIR "/") + name));
}

TEST(DialogsScreenshot, QuestionDialog) {
    TestApplication();
    TuMsg dialog;
    dialog.setWindowTitle("Finish the todo item");
    dialog.findChild<QPlainTextEdit*>("lMsg")->setPlainText(
        "Are you realy want to finish the todo item \"Fix the login form\" with flag \"Success\" "
        "?");
    ShowAndWait(dialog);
    ExpectWholeAndApart(dialog);
    SaveShot(dialog, "question-dialog.png");
}

TEST(DialogsScreenshot, TodoEditor) {
    TestApplication();
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "Website");
    TCommentElement* task = project->Tasks.Add();
    task->ActionItem = "Fix the login form";
    task->Category = "Web";
    task->Description = "The form rejects passwords with a blank.";
    task->Start();
    LoadHints(QStringLiteral(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
    TfComment editor({[&] { return &tree.project; }, {}, {}});
    // Execute loads and shows modally; the shot is taken from inside the loop.
    QTimer::singleShot(0, &editor, [&] {
        ASSERT_TRUE(
            PollUntil([&] { return editor.windowHandle() && editor.windowHandle()->isExposed(); }));
        ExpectWholeAndApart(editor);
        SaveShot(editor, "todo-editor.png");
        editor.findChild<QAbstractButton*>("Cancel")->click();
    });
    editor.Execute(*task, *project);
    HintsList.clear();
}

TEST(DialogsScreenshot, NewApplication) {
    TestApplication();
    TestConfStore store;
    store.conf.ShowTeacher = true;
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "Website");
    tree.Add(kProjectElementID, tree.root, "Quarterly report");
    TPrjElement* entry = tree.Add(kTestSimpleAppID, project);
    entry->ExeName = "writer";
    tree.project.SetCurrentProject(project);
    LoadHints(QStringLiteral(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
    TTeacherHost host;
    host.ListSource = {[&] { return &tree.project; }, [] { return true; }};
    TTeacher dialog(tree.project, store.conf, host);
    dialog.FillControls(*entry);
    ShowAndWait(dialog);
    ExpectWholeAndApart(dialog);
    SaveShot(dialog, "new-application.png");
    HintsList.clear();
}

TEST(DialogsScreenshot, Autogroups) {
    TestApplication();
    TestConfStore store;
    store.conf.UseAutogroups = true;
    const auto library = TElementLibrary::FromElements({
        MakeTestElement(kRootElementID, kKindRoot, "Root"),
        MakeTestElement(kFolderElementID, kKindFolder, "Folder"),
        MakeTestElement(kProjectElementID, kKindProject, "Project"),
        MakeTestElement(1501, kKindSimpleApp, "Office\\Text\\Writer"),
        MakeTestElement(1502, kKindSimpleApp, "Office\\Spreadsheets\\Calc"),
        MakeTestElement(1503, kKindSimpleApp, "Graphics\\Viewer"),
        MakeTestElement(1504, kKindSimpleApp, "Development\\Editors\\Code"),
        MakeTestElement(1505, kKindSimpleApp, "Games\\Chess"),
        MakeTestElement(kUnknownElementID, kKindSimpleApp, "Unknown application"),
    });
    TProject project(*library);
    TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
    TPrjElement* folder =
        project.AddElement(library->FindByID(kFolderElementID), root, {"Auto Groups", {}, {}});
    for (const auto& [name, categories] :
         {std::pair{"Office work", "Office\\Text,Office\\Spreadsheets"},
          std::pair{"Leisure", "Games"}}) {
        TPrjElement* group =
            project.AddElement(library->FindByID(kProjectElementID), folder, {name, {}, {}});
        group->IsAutogroup = true;
        group->Categories = categories;
    }
    LoadHints(QStringLiteral(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
    TPrjGroupsHost host;
    host.ListSource = {[&] { return &project; }, [] { return true; }};
    TfPrjGroups dialog(project, store.conf, host);
    dialog.FillControls(nullptr);
    dialog.FillAvailable();
    dialog.Associated()->expandAll();
    dialog.Available()->expandAll();
    ShowAndWait(dialog);
    ExpectWholeAndApart(dialog);
    SaveShot(dialog, "autogroups.png");
    HintsList.clear();
}

}  // namespace
}  // namespace kairon

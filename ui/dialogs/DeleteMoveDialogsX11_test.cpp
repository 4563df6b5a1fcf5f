// The delete, move and conflict questions under a real window manager:
// every text whole, nothing overlapping, also with long names; writes
// screenshots/delete-question*.png, screenshots/move-to*.png and
// screenshots/element-conflict*.png.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "ui/dialogs/DelMsg.h"
#include "ui/dialogs/MoveTo.h"
#include "ui/dialogs/RepMessage.h"
#include "ui/operations/ElementOperations.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// From inside the dialog's modal loop: waits for it to be on the screen,
// checks it, saves the shot and closes it.
void ShootWhenShown(QDialog& dialog, const char* name, int closeWith) {
    QTimer::singleShot(0, &dialog, [&dialog, name, closeWith] {
        EXPECT_TRUE(
            PollUntil([&] { return dialog.windowHandle() && dialog.windowHandle()->isExposed(); }));
        ExpectWholeAndApart(dialog);
        EXPECT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
        EXPECT_TRUE(dialog.grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/") + name));
        dialog.done(closeWith);
    });
}

// Names as the fixture has them, a 120-character one and a 300-character
// one without a blank: the user reads each whole.
const QString kLongName = QString("Customer projects of the year 2024 ").repeated(4).left(120);
const QString kUnbrokenName = QString(300, 'x');

TEST(DeleteMoveDialogsScreenshot, DeleteQuestion) {
    TestApplication();
    const struct {
        const char* shot;
        QString name;
    } cases[] = {{"delete-question.png", "Customer projects 2024"},
                 {"delete-question-long.png", kLongName},
                 {"delete-question-unbroken.png", kUnbrokenName}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        TfDelMsg dialog;
        ShootWhenShown(dialog, c.shot, TfDelMsg::kNo);
        dialog.Execute("Confirm Folder Delete", "Are you sure you want to remove the folder \"" +
                                                    c.name + "\" and all its contents?");
    }
}

// A project name longer than the list is cut there with an ellipsis.
TEST(DeleteMoveDialogsScreenshot, MoveTo) {
    TestApplication();
    const struct {
        const char* shot;
        QString name;
    } cases[] = {
        {"move-to.png", "Research"},
        {"move-to-long.png", kLongName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        TestTree tree;
        tree.project.GetDefaultProject();
        TPrjElement* folder = tree.Add(kFolderElementID, tree.root, "Customers");
        TPrjElement* website = tree.Add(kProjectElementID, folder, "Website");
        tree.Add(kProjectElementID, folder, c.name);
        tree.Autogroup("Pictures", "Graphics");
        TfMoveTo dialog({[&] { return &tree.project; }, [] { return true; }});
        ShootWhenShown(dialog, c.shot, TfMoveTo::kCancel);
        dialog.Execute(website);
    }
}

TEST(DeleteMoveDialogsScreenshot, ElementConflict) {
    TestApplication();
    const struct {
        const char* shot;
        QString element;
        QString project;
    } cases[] = {
        {"element-conflict.png", "Text editor", "Website"},
        {"element-conflict-long.png", QString("Text editor ").repeated(5).left(60), kLongName},
        {"element-conflict-unbroken.png", "Text editor", kUnbrokenName}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        TfRepMessage dialog;
        ShootWhenShown(dialog, c.shot, TfRepMessage::kCancel);
        dialog.Execute(ConflictQuestionText(c.element, c.project, 258));
    }
}

}  // namespace
}  // namespace kairon

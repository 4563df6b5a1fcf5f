// The delete, move and conflict questions under a real window manager:
// every text whole, nothing overlapping; writes screenshots/delete-question.png,
// screenshots/move-to.png and screenshots/element-conflict.png.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/PollUntil.h"
#include "ui/dialogs/DelMsg.h"
#include "ui/dialogs/MoveTo.h"
#include "ui/dialogs/RepMessage.h"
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
        EXPECT_TRUE(QDir().mkpath(KAIRON_SCREENSHOT_DIR));
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(KAIRON_SCREENSHOT_DIR "/") + name));
        dialog.done(closeWith);
    });
}

TEST(DeleteMoveDialogsScreenshot, DeleteQuestion) {
    TestApplication();
    TfDelMsg dialog;
    ShootWhenShown(dialog, "delete-question.png", TfDelMsg::kNo);
    dialog.Execute("Confirm Folder Delete",
                   "Are you sure you want to remove the folder \"Customer projects 2024\" and all "
                   "its contents?");
}

TEST(DeleteMoveDialogsScreenshot, MoveTo) {
    TestApplication();
    TestTree tree;
    tree.project.GetDefaultProject();
    TPrjElement* folder = tree.Add(kFolderElementID, tree.root, "Customers");
    TPrjElement* website = tree.Add(kProjectElementID, folder, "Website");
    tree.Add(kProjectElementID, folder, "Research");
    tree.Autogroup("Pictures", "Graphics");
    TfMoveTo dialog({[&] { return &tree.project; }, [] { return true; }});
    ShootWhenShown(dialog, "move-to.png", TfMoveTo::kCancel);
    dialog.Execute(website);
}

TEST(DeleteMoveDialogsScreenshot, ElementConflict) {
    TestApplication();
    TfRepMessage dialog;
    ShootWhenShown(dialog, "element-conflict.png", TfRepMessage::kCancel);
    dialog.Execute("Element \"Text editor\" allready exists in project \"Website\". ");
}

}  // namespace
}  // namespace kairon

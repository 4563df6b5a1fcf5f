// The controller's menu and the commands' own boxes under a real window
// manager: every text whole; writes screenshots/tray-menu.png (the menu
// with "Help" open) and screenshots/new-project-file.png.
#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Deployment.h"
#include "ui/controller/CommandDialogs.h"
#include "ui/controller/DataMod.h"
#include "ui/controller/FeedbackCommands.h"
#include "ui/controller/HelpCommands.h"
#include "ui/testing/FakeTrayView.h"
#include "ui/testing/ModalDeadline.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

// True once the widget is visible and the window manager has exposed its native window; null gives
// false.
bool Exposed(const QWidget* window) {
    return window && window->isVisible() && window->windowHandle() &&
           window->windowHandle()->isExposed();
}

// Creates the screenshot directory when needed and saves the shot under it; mkpath also succeeds
// when the directory exists.
void SaveShot(const QPixmap& shot, const char* name) {
    ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    EXPECT_TRUE(shot.save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/") + name));
}

// Every action's text fits its menu.
void ExpectWholeTexts(const QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        const QRect item = menu.actionGeometry(action);
        // Ampersands are removed because they mark shortcuts and are not drawn, so only the shown
        // text is measured.
        EXPECT_GE(item.width(), menu.fontMetrics().horizontalAdvance(action->text().remove(u'&')))
            << action->text().toStdString() << " is cut";
    }
}

TEST(CommandsScreenshot, TrayMenuWithHelpOpen) {
    TestApplication();
    TestConfStore store;
    FakeTrayView tray;
    TDataMod dataMod(store.conf, tray);
    // Providing the help and feedback commands fills the menu's entries with their real texts.
    ProvideHelpCommands(dataMod, "/nowhere/", "kairon.example");
    TDeployment deployment;
    deployment.BugAddress = deployment.InfoAddress = "mail@kairon.example";
    ProvideFeedbackCommands(dataMod, deployment);

    QMenu& menu = dataMod.TrayMenu;
    menu.popup(QPoint(40, 40));
    ASSERT_TRUE(PollUntil([&] { return Exposed(&menu); }));
    QAction* help = nullptr;
    for (QAction* action : menu.actions())
        if (action->menu() && action->text().remove(u'&') == "Help") help = action;
    ASSERT_NE(help, nullptr);
    // Opens Help the way a keyboard user does: make it active, then press Right.
    menu.setActiveAction(help);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&menu, &right);
    QMenu* sub = help->menu();
    ASSERT_TRUE(PollUntil([&] { return Exposed(sub); })) << "Help did not open";

    ExpectWholeTexts(menu);
    ExpectWholeTexts(*sub);
    // The shot covers the rectangle of both menus. Each grab is painted at its offset inside it,
    // on white for any gap. For example, a menu at (40,40) and a sub-menu at (200,60) give the
    // sub-menu an offset of (160,20).
    const QRect both = menu.geometry().united(sub->geometry());
    // Qt lets a sub-menu overlap its menu's frame by a few pixels, no more.
    EXPECT_GE(sub->geometry().left(), menu.geometry().right() - 8)
        << "the sub-menu covers the menu";
    QPixmap shot(both.size());
    shot.fill(Qt::white);
    QPainter painter(&shot);
    painter.drawPixmap(menu.geometry().topLeft() - both.topLeft(), menu.grab());
    painter.drawPixmap(sub->geometry().topLeft() - both.topLeft(), sub->grab());
    painter.end();
    SaveShot(shot, "tray-menu.png");
    menu.close();
}

TEST(CommandsScreenshot, NewProjectFileBox) {
    TestApplication();
    bool checked = false;
    // Queued so the check runs inside the input box's exec loop; the box is rejected at the end so
    // that Input returns.
    QTimer::singleShot(0, [&] {
        QInputDialog* box = nullptr;
        // An ASSERT here ends only this lambda; checked then stays false, which the test reports.
        ASSERT_TRUE(PollUntil([&] {
            box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            return Exposed(box);
        }));
        EXPECT_EQ(box->windowTitle(), "New project file");
        for (QLabel* label : box->findChildren<QLabel*>())
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        SaveShot(box->grab(), "new-project-file.png");
        checked = true;
        box->reject();
    });
    const ModalDeadline closer;  // a box the check misses fails, not hangs
    const auto typed = QtCommandDialogs().Input("New project file",
                                                "Please enter the name of the new project file");
    EXPECT_TRUE(checked);
    EXPECT_FALSE(typed.has_value()) << "a cancel gives nothing";
}

}  // namespace
}  // namespace kairon

/*
 * Lays out a wrapping check box, a disabled and an enabled drop-down button and a combo under a
 * real window manager. It then checks the check box's height and where the action button's menu
 * opens, and saves a screenshot of the form and the menu. Showing a window and opening a menu
 * finish asynchronously, so each step polls until the window is exposed.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "ui/kit/DropDownButton.h"
#include "ui/kit/MyCombo.h"
#include "ui/kit/QmCheckBox.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

bool Exposed(QWidget& widget) {
    // windowHandle() is null until a native window exists, so it is checked before isExposed().
    return widget.windowHandle() && widget.windowHandle()->isExposed();
}

// The small controls on one form under a real window manager, with one
// drop-down menu open; writes screenshots/controls.png.
TEST(ControlsGallery, ShowsEveryControlWhole) {
    TestApplication();
    QWidget form;
    form.setWindowTitle(QStringLiteral("Controls"));
    form.move(40, 40);
    form.resize(280, 260);
    auto* column = new QVBoxLayout(&form);
    auto* check = new TqmCheckBox(&form);
    check->SetCaption(QStringLiteral(
        "Start the tracker when I log on, and show the indicator on the screen I last used"));
    column->addWidget(check);
    auto* preset = new TDropDownButton(QStringLiteral("Preset"), &form);
    preset->setFixedWidth(100);
    preset->setEnabled(false);
    column->addWidget(preset);
    auto* action = new TDropDownButton(QStringLiteral("Action"), &form);
    action->setFixedWidth(100);
    QMenu menu;
    menu.addAction(QStringLiteral("Open in browser..."));
    menu.addAction(QStringLiteral("Print..."));
    action->SetDropDownMenu(&menu);
    column->addWidget(action);
    auto* combo = new TMyCombo(&form);
    combo->addItems(
        {QStringLiteral("Write the release notes"), QStringLiteral("Fix the login form")});
    column->addWidget(combo);
    column->addStretch(1);
    form.show();
    ASSERT_TRUE(PollUntil([&] { return Exposed(form); }));
    // The caption wraps and the layout gives it its whole height.
    EXPECT_GE(check->height(), 2 * check->fontMetrics().lineSpacing());
    // The height matches heightForWidth when the layout honours the wrapped caption.
    EXPECT_EQ(check->height(), check->heightForWidth(check->width()));

    action->click();
    ASSERT_TRUE(PollUntil([&] { return menu.isVisible() && Exposed(menu); }));
    // The menu opens at the button's bottom-left corner, in global coordinates.
    EXPECT_EQ(menu.pos(), action->mapToGlobal(QPoint(0, action->height())));
    // Lets the opened menu paint before the screen is grabbed.
    QCoreApplication::processEvents();
    // The grabbed area is the form frame and the menu together, plus 4 pixels on each side.
    const QRect area = form.frameGeometry().united(menu.geometry()).adjusted(-4, -4, 4, 4);
    ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    const QPixmap shot =
        form.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    EXPECT_TRUE(shot.save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/controls.png")));
    menu.close();
}

}  // namespace
}  // namespace kairon

/*
 * Checks three things: DropDownMenuPos against a table of cases; that a click opens nothing until
 * a menu is set and then opens it at the button's bottom-left corner, with Qt's own button menu
 * left unset; and that the arrow's pixels are black when the button is enabled and the disabled
 * button-text colour otherwise.
 */
#include "ui/kit/DropDownButton.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QMenu>

#include "platform/testing/PollUntil.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// Each case compares the corner plus 150 with the screen's right edge: 900 + 150 = 1050 passes
// 1024, so x becomes 900 + 73 = 973; 874 + 150 = 1024 does not pass 1024, so x stays; on the
// second screen the edge is 1024 + 1280 = 2304, which 2200 + 150 passes.
TEST(DropDownMenuPos, MovesRightOnlyWhenTheScreenEndsTooSoon) {
    const struct {
        const char* name;
        QPoint corner;
        int width;
        QRect screen;
        int expectedX;
    } cases[] = {
        {"150 pixels lacking on one screen", {900, 500}, 73, {0, 0, 1024, 768}, 973},
        {"room enough", {800, 500}, 73, {0, 0, 1024, 768}, 800},
        {"a second screen to the right", {2200, 500}, 73, {1024, 0, 1280, 1024}, 2273},
        {"exactly 150 pixels left", {874, 500}, 73, {0, 0, 1024, 768}, 874},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DropDownMenuPos(c.corner, c.width, c.screen), QPoint(c.expectedX, 500)) << c.name;
    }
}

TEST(DropDownButton, AClickOpensTheMenuBelowTheButton) {
    TestApplication();
    QWidget window;
    window.setGeometry(20, 20, 300, 200);
    TDropDownButton button(QStringLiteral("Action"), &window);
    button.setGeometry(10, 10, 90, 26);
    QMenu menu;
    menu.addAction(QStringLiteral("Print..."));
    window.show();
    button.click();  // no menu yet: nothing opens
    EXPECT_FALSE(menu.isVisible());
    button.SetDropDownMenu(&menu);
    button.click();
    ASSERT_TRUE(PollUntil([&] { return menu.isVisible(); }));
    // The expected point is the unmoved corner, which holds only while the screen leaves at least
    // 150 pixels to the right of it.
    EXPECT_EQ(menu.pos(), button.mapToGlobal(QPoint(0, button.height())));
    EXPECT_EQ(button.menu(), nullptr);  // Qt's own placement stays out
}

TEST(DropDownButton, PaintsItsArrowBlackOrInTheDisabledTextColour) {
    TestApplication();
    TDropDownButton button(QStringLiteral("Preset"));
    button.resize(90, 26);
    // The top row of the triangle, 9 pixels wide, and the pixel beyond it.
    const int left = button.width() - 18 + 3;
    // The triangle is inset (16 - 9) / 2 = 3 columns and (16 - 5) / 2 = 5 rows into its cell, as
    // the painting code centres it.
    const int top = 4 + 5;
    for (const bool enabled : {true, false}) {
        button.setEnabled(enabled);
        const QImage image = button.grab().toImage();
        const QColor expected =
            enabled ? QColor(Qt::black)
                    : button.palette().color(QPalette::Disabled, QPalette::ButtonText);
        EXPECT_EQ(image.pixelColor(left, top), expected) << enabled;
        EXPECT_EQ(image.pixelColor(left + 8, top), expected) << enabled;
        EXPECT_EQ(image.pixelColor(left + 4, top + 4), expected) << enabled;
        // Row 4 is 9 - 2 * 4 = 1 pixel wide at left + 4, so its left neighbour shows the button
        // face, not the arrow.
        EXPECT_NE(image.pixelColor(left + 3, top + 4), expected) << enabled;
    }
}

}  // namespace
}  // namespace kairon

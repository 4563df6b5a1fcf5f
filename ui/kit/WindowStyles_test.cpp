/*
 * Tests the opacity that each percentage gives, and which flags, attribute, visibility and place
 * making a window a topmost tool window sets or keeps.
 */
#include "ui/kit/WindowStyles.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace kairon {
namespace {

class WindowStylesTest : public ::testing::Test {
protected:
    // One QApplication for the whole suite; argc and argv are static because the application must
    // be able to use them for as long as it lives.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "ui_windowstyles_test";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
    }
};

TEST_F(WindowStylesTest, TransparencyFromPercent) {
    struct Case {
        int percent;
        double before;
        double expected;
    };
    // Each case starts from a known opacity, so a percentage that changes nothing can be told
    // apart; for 1, 255 / 100 gives 2 with remainder 55, above 50, so 3.
    const Case cases[] = {
        {50, 1.0, 128 / 255.0},  // 127.5 rounds to even
        {90, 1.0, 230 / 255.0},  // 229.5 rounds to even
        {30, 1.0, 76 / 255.0},   // 76.5 rounds to even, downwards
        {1, 1.0, 3 / 255.0},     // 2.55
        {0, 1.0, 0.0},
        {100, 128 / 255.0, 1.0},
        {101, 128 / 255.0, 128 / 255.0},
        {255, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        // A fresh widget for each case keeps one case's opacity out of the next.
        QWidget window;
        window.setWindowOpacity(c.before);
        SetWindowTransparency(&window, c.percent);
        EXPECT_DOUBLE_EQ(window.windowOpacity(), c.expected) << "percent " << c.percent;
    }
}

TEST_F(WindowStylesTest, TopmostToolWindowKeepsItsFrameStyleAndPlace) {
    // The frameless hint is not a window type, so it must survive the change of type.
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(120, 80, 200, 50);
    window.show();
    const QRect before = window.geometry();

    MakeTopmostToolWindow(&window);

    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window.isVisible());
    // The window is shown again by the change, at the place it had.
    EXPECT_EQ(window.geometry(), before);
}

TEST_F(WindowStylesTest, HiddenWindowStaysHidden) {
    QWidget window;
    // Never shown, so the change of flags must not show it.
    MakeTopmostToolWindow(&window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

}  // namespace
}  // namespace kairon

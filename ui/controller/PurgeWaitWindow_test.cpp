/*
 * Checks that the purge wait window is visible as soon as ShowPurgeWaitWindow(true) returns. It
 * must have its title and text, stay on top, have no title-bar buttons and sit centred on the
 * primary screen. After exposure, the layout is checked and a screenshot is saved. It must be gone
 * after ShowPurgeWaitWindow(false).
 */
#include "ui/controller/PurgeWaitWindow.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// Returns the first visible TfPurgeWait among the top-level widgets, or null once it is hidden or
// freed.
TfPurgeWait* ShownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<TfPurgeWait*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

TEST(PurgeWaitWindow, ShownCentredOnTopWithoutButtonsUntilThePurgeEnds) {
    TestApplication();
    ShowPurgeWaitWindow(true);
    // Shown before the purge blocks the interface thread, with no event
    // processed in between.
    TfPurgeWait* window = ShownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "TMPR: Please wait...");
    EXPECT_EQ(window->Text->text(), "Removing old records...");
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        EXPECT_FALSE(flags.testFlag(button)) << button;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Allows one pixel, because halving odd sizes rounds.
    EXPECT_LE((window->geometry().center() - screen.center()).manhattanLength(), 1);
    EXPECT_TRUE(window->rect().contains(window->Text->geometry()));

    // The layout checks and the grab need a native window that is on screen, so the test polls
    // until it is exposed.
    ASSERT_TRUE(
        PollUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    ExpectWholeAndApart(*window);
    EXPECT_TRUE(WrappedTextsFit(*window));
    ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    EXPECT_TRUE(window->grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/purge-wait.png")));

    ShowPurgeWaitWindow(false);
    EXPECT_EQ(ShownWindow(), nullptr);
}

}  // namespace
}  // namespace kairon

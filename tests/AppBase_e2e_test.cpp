// The real program's description list, opened from the main window's
// "File" > "Application base" menu while unknown applications are traced:
// closing it stores the traced applications.
#include <QFile>

#include <gtest/gtest.h>

#include "tests/testing/AccessibleParts.h"
#include "tests/testing/KaironSandbox.h"
#include "tests/testing/MainWindowMenu.h"

namespace kairon {
namespace {

TEST(AppBaseTest, DescribeApplicationsOpensTheListAndClosingItStoresIt) {
    AccessibleDesktop desktop;
    ASSERT_TRUE(desktop.Start()) << "no accessibility bus";
    KaironSandbox sandbox;
    desktop.Serve(sandbox);
    ASSERT_TRUE(sandbox.Prepare(SandboxHook::Real, "TraceUnknownApps=1\n"));
    const QString stored = sandbox.Path("data/Quenmark/Kairon/ElLibs/newAps.abe");
    ASSERT_TRUE(sandbox.Start());
    // The start leaves a store of its own; the one looked for is the close's.
    ASSERT_TRUE(!QFile::exists(stored) || QFile::remove(stored));
    const WindowId window = OpenMainWindow(desktop, sandbox);
    ASSERT_NE(window, 0u) << "the main window did not open";
    // File: Action, Project files, Application base > Trace unknown
    // applications, Describe applications.
    ASSERT_TRUE(RunMainMenu(desktop, sandbox, window, TMainMenu::File,
                            {"Down", "Down", "Right", "Down", "Return"}));
    const WindowId list = WaitForWindow(sandbox, QStringLiteral("^AppBase editor$"));
    ASSERT_NE(list, 0u) << "the description list did not open";
    ASSERT_TRUE(Activate(list));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    EXPECT_TRUE(WaitForWindowGone(sandbox, QStringLiteral("^AppBase editor$")))
        << "Esc did not close the description list";
    EXPECT_TRUE(PollUntil([&] { return QFile::exists(stored); }))
        << "closing the list stored nothing";
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    EXPECT_EQ(sandbox.Messages(), QString());
}

}  // namespace
}  // namespace kairon

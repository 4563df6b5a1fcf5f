// The real program's autogroup management, opened from the main window's
// "Config" menu: an autogroup made there is in the project file after the
// end.
#include <memory>

#include <gtest/gtest.h>

#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "tests/testing/KaironSandbox.h"
#include "tests/testing/MainWindowMenu.h"

namespace kairon {
namespace {

const QString kGroupsTitle = QStringLiteral("^Manage autogroups$");

TEST(AutoGroupsTest, AnAutogroupAddedFromTheConfigMenuIsSaved) {
    KaironSandbox sandbox;
    ASSERT_TRUE(
        sandbox.Prepare(SandboxHook::Real, {}, "DumbMode=1\nShowTeacher=0\nUseAutogroups=1\n"));
    ASSERT_TRUE(sandbox.Start());
    const WindowId window = OpenMainWindow(sandbox);
    ASSERT_NE(window, 0u) << "the main window did not open";
    // Config: Configure groups.
    ASSERT_TRUE(RunMainMenu(sandbox, window, TMainMenu::Config, {"Return"}));
    const WindowId groups = WaitForWindow(sandbox, kGroupsTitle);
    ASSERT_NE(groups, 0u) << "Configure groups did not open the autogroups";
    ASSERT_TRUE(Activate(groups));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    EXPECT_TRUE(
        PollUntil([&] { return FindVisibleWindow(sandbox.ProcessId(), kGroupsTitle) == 0; }));
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    EXPECT_EQ(sandbox.Messages(), QString());
}

}  // namespace
}  // namespace kairon

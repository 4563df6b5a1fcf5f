// The real program's autogroup management, opened from the main window's
// "Config" menu: an autogroup made there and given a category files a new
// application of that category, and is in the project file after the end.
#include <memory>

#include <gtest/gtest.h>

#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/KaironSandbox.h"
#include "tests/testing/MainWindowMenu.h"

namespace kairon {
namespace {

const QString kGroupsTitle = QStringLiteral("^Manage autogroups$");
const QString kPromptTitle = QStringLiteral("^Create a new autogroup$");
constexpr int kViewerElementID = 1500;  // "Graphics\Probe viewer" of the fixture library

TEST(AutoGroupsTest, AnAutogroupMadeFromTheConfigMenuFilesItsCategory) {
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
    const int windowsBefore = VisibleWindowCount(sandbox.ProcessId());

    // The focus starts on "Use autogroups"; then come Ok, the autogroup
    // chooser and "Action", whose menu starts with "Add new...".
    ASSERT_TRUE(Xdotool({"key", "--delay", "60", "Tab", "Tab", "Tab", "space"}));
    ASSERT_TRUE(PollUntil([&] { return VisibleWindowCount(sandbox.ProcessId()) > windowsBefore; }))
        << "the Action menu did not open";
    ASSERT_TRUE(Xdotool({"key", "--delay", "60", "Down", "Return"}));
    const WindowId prompt = WaitForWindow(sandbox, kPromptTitle);
    ASSERT_NE(prompt, 0u) << "Add new... asked for no name";
    ASSERT_TRUE(Activate(prompt));
    ASSERT_TRUE(Xdotool({"type", "--delay", "20", "Pictures"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, kPromptTitle));

    // From "Action" over the autogroup's tree to the available categories,
    // where typing selects "Graphics"; then "<<", and Return is Ok.
    ASSERT_TRUE(Activate(groups));
    ASSERT_TRUE(Xdotool({"key", "--delay", "60", "Tab", "Tab"}));
    ASSERT_TRUE(Xdotool({"type", "--delay", "20", "Graphics"}));
    ASSERT_TRUE(Xdotool({"key", "--delay", "60", "Tab", "space", "Return"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, kGroupsTitle)) << "Ok did not close the autogroups";
    ASSERT_TRUE(Activate(window));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, QString::fromLatin1(kMainWindowTitle)));

    TestWindowProcess viewer;
    ASSERT_TRUE(viewer.Start(kProbeViewerArguments)) << viewer.ErrorText().toStdString();
    ASSERT_TRUE(Activate(viewer.Windows().at(0)));
    ASSERT_TRUE(TypeFor(2));
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    EXPECT_EQ(sandbox.Messages(), QString());

    TElementLibrary library{QStringLiteral(KAIRON_FIXTURE_LIBRARY)};
    TProject project(library);
    project.LoadFromFile(sandbox.ProjectPath());
    const TPrjElement* pictures = project.FindByCaption(QStringLiteral("Pictures"));
    ASSERT_NE(pictures, nullptr) << "the autogroup was not saved";
    EXPECT_TRUE(pictures->IsAutogroup);
    const TPrjElement* entry = nullptr;
    for (int i = 0; i < project.Count(); ++i)
        if (project.Items(i)->Element->ID == kViewerElementID) entry = project.Items(i);
    ASSERT_NE(entry, nullptr) << "the viewer was not filed";
    EXPECT_EQ(entry->Parent, pictures) << "the viewer was not filed under its autogroup";
}

}  // namespace
}  // namespace kairon

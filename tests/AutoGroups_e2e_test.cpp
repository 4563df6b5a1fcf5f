// The real program's autogroup management, opened from the main window's
// "Config" menu: an autogroup made there and given a category files a new
// application of that category, and is in the project file after the end.
// Opened with "Change..." on an autogroup's properties, it acts on that
// autogroup. The places clicked are found through the program's accessible
// parts at the moment of the click.
#include <QDir>
#include <QFileInfo>

#include <memory>

#include <gtest/gtest.h>

#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/AccessibleParts.h"
#include "tests/testing/KaironSandbox.h"
#include "tests/testing/MainWindowMenu.h"

namespace kairon {
namespace {

const QString kGroupsTitle = QStringLiteral("^Manage autogroups$");
const QString kPromptTitle = QStringLiteral("^Create a new autogroup$");
constexpr int kViewerElementID = 1500;  // "Graphics\Probe viewer" of the fixture library
const QString kMainTitle = QString::fromLatin1(kMainWindowTitle);

TEST(AutoGroupsTest, AnAutogroupMadeFromTheConfigMenuFilesItsCategory) {
    AccessibleDesktop desktop;
    ASSERT_TRUE(desktop.Start()) << "no accessibility bus";
    KaironSandbox sandbox;
    ASSERT_TRUE(
        sandbox.Prepare(SandboxHook::Real, {}, "DumbMode=1\nShowTeacher=0\nUseAutogroups=1\n"));
    desktop.Serve(sandbox);
    ASSERT_TRUE(sandbox.Start());
    const WindowId window = OpenMainWindow(desktop, sandbox);
    ASSERT_NE(window, 0u) << "the main window did not open";
    // Config: Configure groups.
    ASSERT_TRUE(RunMainMenu(desktop, sandbox, window, TMainMenu::Config, {"Return"}));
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

    TElementLibrary library{BuildTreePath(KAIRON_FIXTURE_LIBRARY)};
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

// Two autogroups under the root, "Documents" (Office) and "Pictures"
// (Graphics); "Change..." on the second one's properties opens the manager
// on it, so ">>" takes its category, and the first keeps its own.
TEST(AutoGroupsTest, ChangeOnAnAutogroupsPropertiesManagesThatAutogroup) {
    KaironSandbox sandbox;
    ASSERT_TRUE(
        sandbox.Prepare(SandboxHook::Real, {}, "DumbMode=1\nShowTeacher=0\nUseAutogroups=1\n"));
    TElementLibrary library{BuildTreePath(KAIRON_FIXTURE_LIBRARY)};
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(sandbox.ProjectPath()).path()));
        TProject project(library);
        TPrjElement* root = project.AddElement(library.FindByID(kRootElementID), nullptr);
        for (const auto& [name, category] :
             {std::pair{"Documents", "Office"}, std::pair{"Pictures", "Graphics"}}) {
            TPrjElement* group = project.AddElement(library.FindByID(kProjectElementID), root);
            group->Caption = QString::fromLatin1(name);
            group->IsAutogroup = true;
            group->Categories = QString::fromLatin1(category);
        }
        project.SaveToFile(sandbox.ProjectPath());
    }
    AccessibleDesktop desktop;
    ASSERT_TRUE(desktop.Start()) << "no accessibility bus";
    desktop.Serve(sandbox);
    ASSERT_TRUE(sandbox.Start());
    const WindowId window = OpenMainWindow(desktop, sandbox);
    ASSERT_NE(window, 0u) << "the main window did not open";
    ASSERT_TRUE(Activate(window));
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::TableCell, QStringLiteral("Pictures")))
        << DescribeParts(desktop, sandbox, PartRole::TableCell, QStringLiteral("Pictures"))
               .toStdString();
    // The properties show the autogroup once the choice settled.
    const QString change = QStringLiteral("Change...");
    ASSERT_TRUE(PollUntil([&] {
        return OnePart(desktop, sandbox, PartRole::PushButton, change).enabled;
    })) << "the properties did not show the autogroup";
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::PushButton, change));
    const WindowId groups = WaitForWindow(sandbox, kGroupsTitle);
    ASSERT_NE(groups, 0u) << "Change... did not open the autogroups";
    ASSERT_TRUE(Activate(groups));

    // From "Use autogroups" over Ok, the chooser and "Action" to the
    // autogroup's categories, where typing selects "Graphics"; then over the
    // available categories and "<<" to ">>", and Return is Ok.
    ASSERT_TRUE(Xdotool({"key", "--delay", "60", "Tab", "Tab", "Tab", "Tab"}));
    ASSERT_TRUE(Xdotool({"type", "--delay", "20", "Graphics"}));
    ASSERT_TRUE(Xdotool({"key", "--delay", "60", "Tab", "Tab", "Tab", "space", "Return"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, kGroupsTitle)) << "Ok did not close the autogroups";
    ASSERT_TRUE(Activate(window));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, kMainTitle));
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    EXPECT_EQ(sandbox.Messages(), QString());

    TProject project(library);
    project.LoadFromFile(sandbox.ProjectPath());
    const TPrjElement* documents = project.FindByCaption(QStringLiteral("Documents"));
    const TPrjElement* pictures = project.FindByCaption(QStringLiteral("Pictures"));
    ASSERT_NE(documents, nullptr);
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->Categories, QString()) << "the chosen autogroup kept its category";
    EXPECT_EQ(documents->Categories, QStringLiteral("Office")) << "another autogroup was changed";
}

}  // namespace
}  // namespace kairon

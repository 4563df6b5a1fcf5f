// The real program in Vexo mode with the new-application question on, on a
// virtual display with a window manager: a newly seen application opens
// "TMPR -- New Application is Detected" above the other windows; nothing is
// tracked while it is open; the choices made there reach the project file,
// and the window the user worked in is active again afterwards.
#include <QSettings>

#include <memory>

#include <gtest/gtest.h>

#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/AccessibleParts.h"
#include "tests/testing/KaironSandbox.h"

namespace kairon {
namespace {

constexpr int32_t kEditorElementID = 500;  // see tests/fixtures/tracking.elb.tsv
const QString kDialogTitle = QStringLiteral("^TMPR -- New Application is Detected$");

const QString kNewButton = QStringLiteral("New");
const QString kAssociateButton = QStringLiteral("Associate");
const QString kDoNotShowAgain = QStringLiteral("Do not show me this window again");

class NewApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            sandbox.Prepare(SandboxHook::Real, {}, "DumbMode=0\nShowTeacher=1\nUseAutogroups=0\n"));
        ASSERT_TRUE(desktop.Start()) << "no accessibility bus";
        desktop.Serve(sandbox);
        ASSERT_TRUE(sandbox.Start()) << "the start-up project was not opened";
    }

    QVariant SavedShowTeacher() const {
        QSettings file(sandbox.Path("config/Quenmark/Kairon.conf"), QSettings::IniFormat);
        return file.value("Main/ShowTeacher");
    }

    const std::unique_ptr<TElementLibrary> library =
        std::make_unique<TElementLibrary>(BuildTreePath(KAIRON_FIXTURE_LIBRARY));
    KaironSandbox sandbox;
    AccessibleDesktop desktop;
};

TEST_F(NewApplicationTest, TheChoicesReachTheProjectAndTheQuestionCanBeSilenced) {
    TestWindowProcess editor;
    ASSERT_TRUE(editor.Start(kProbeEditorArguments)) << editor.ErrorText().toStdString();
    const WindowId editorWindow = editor.Windows().at(0);
    ASSERT_TRUE(Activate(editorWindow));
    const WindowId dialog = WaitForWindow(sandbox, kDialogTitle);
    ASSERT_NE(dialog, 0u) << "no question for the new application";
    EXPECT_TRUE(StaysOnTop(dialog));

    // Input meanwhile makes no record.
    const qint64 records = sandbox.LogRecords();
    ASSERT_TRUE(TypeFor(2));
    EXPECT_EQ(sandbox.LogRecords(), records);

    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::PushButton, kNewButton));
    const WindowId prompt = WaitForWindow(sandbox, "^Create a new project$");
    ASSERT_NE(prompt, 0u) << "no prompt for the new project";
    ASSERT_TRUE(Xdotool({"type", "--delay", "50", "Work"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, "^Create a new project$"));
    // From "New" to the usage mode, and its last entry: an independent application.
    ASSERT_TRUE(Activate(dialog));
    ASSERT_TRUE(Xdotool({"key", "Tab", "End"}));
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::PushButton, kAssociateButton));
    ASSERT_TRUE(WaitForWindowGone(sandbox, kDialogTitle)) << "the question stayed open";
    EXPECT_TRUE(PollUntil([&] { return ActiveWindow() == editorWindow; }))
        << "the editor is not active again";

    // The next new application asks again; this time the question is silenced.
    TestWindowProcess viewer;
    ASSERT_TRUE(viewer.Start(kProbeViewerArguments)) << viewer.ErrorText().toStdString();
    ASSERT_TRUE(Activate(viewer.Windows().at(0)));
    const WindowId second = WaitForWindow(sandbox, kDialogTitle);
    ASSERT_NE(second, 0u) << "no question for the second application";
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::CheckBox, kDoNotShowAgain));
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::PushButton, kAssociateButton));
    ASSERT_TRUE(WaitForWindowGone(sandbox, kDialogTitle));

    TestWindowProcess stranger;
    ASSERT_TRUE(stranger.Start({"--class", "KaironUnlisted", "--title", "Unlisted"}))
        << stranger.ErrorText().toStdString();
    ASSERT_TRUE(Activate(stranger.Windows().at(0)));
    EXPECT_FALSE(
        PollUntil([&] { return FindVisibleWindow(sandbox.ProcessId(), kDialogTitle) != 0; },
                  std::chrono::seconds(3)))
        << "a silenced question was shown";

    ASSERT_TRUE(sandbox.Terminate()) << "no orderly end";
    const QVariant showTeacher = SavedShowTeacher();
    ASSERT_TRUE(showTeacher.isValid());
    EXPECT_FALSE(showTeacher.toBool());
    TProject project(*library);
    project.LoadFromFile(sandbox.ProjectPath());
    const TPrjElement* entry = nullptr;
    for (int i = 0; i < project.Count(); ++i)
        if (project.Items(i)->Element->ID == kEditorElementID) entry = project.Items(i);
    ASSERT_NE(entry, nullptr) << "the editor was not filed";
    ASSERT_NE(entry->Parent, nullptr);
    EXPECT_EQ(entry->Parent->Caption, "Work");
    EXPECT_TRUE(entry->Parent->IsUserProject());
    EXPECT_TRUE(entry->Rules.ByWork);
    EXPECT_FALSE(entry->Rules.AutoActivate);
}

}  // namespace
}  // namespace kairon

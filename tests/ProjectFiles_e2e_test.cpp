// The real program's project files through the main window's "File" >
// "Project files" menu: "Save As..." takes the log along and tracking goes
// on in the new file; "Open..." replaces the open project, and the next
// start opens the file last used.
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/AccessibleParts.h"
#include "tests/testing/KaironSandbox.h"
#include "tests/testing/MainWindowMenu.h"

namespace kairon {
namespace {

// Each test gets its own accessibility desktop and sandbox, so neither windows nor files carry
// over from one test to the next.
class ProjectFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An assert in SetUp ends the test before its body when no accessibility bus can be
        // started.
        ASSERT_TRUE(desktop.Start()) << "no accessibility bus";
        desktop.Serve(sandbox);
    }

    // Callers pass either a bare name such as "Renamed" for the dialogs, or a name with its
    // extension to check a file the program wrote.
    QString Projects(const QString& name) const {
        return sandbox.Path(QStringLiteral("data/Quenmark/Kairon/Projects/") + name);
    }

    // Opens the main window and runs the entry of "Project files" after
    // Downs steps from "New...", then types Path into the file dialog
    // titled Title.
    WindowId RunWithFile(int downs, const QString& title, const QString& path) {
        // Every step below that fails returns 0, so the caller's ASSERT_NE stops the test rather
        // than typing into whatever window is in front.
        const WindowId window = OpenMainWindow(desktop, sandbox);
        EXPECT_NE(window, 0u) << "the main window did not open";
        if (window == 0) return 0;
        // With downs = 3 the keys are Down, Right, Down, Down, Down, Return: three steps past
        // "New..." land on "Save As..."; with downs = 1 they land on "Open...".
        QStringList keys{"Down", "Right"};
        for (int i = 0; i < downs; ++i) keys << QStringLiteral("Down");
        EXPECT_TRUE(RunMainMenu(desktop, sandbox, window, TMainMenu::File,
                                keys << QStringLiteral("Return")));
        // Titles are given as anchored patterns, such as "^Save As$", so that a caption merely
        // containing those words does not count.
        const WindowId dialog = WaitForWindow(sandbox, title);
        EXPECT_NE(dialog, 0u) << "no file dialog";
        if (dialog == 0) return 0;
        EXPECT_TRUE(Activate(dialog));
        // The path is typed one key at a time with a 20 ms delay between keys rather than pasted.
        EXPECT_TRUE(Xdotool({"type", "--delay", "20", path}));
        EXPECT_TRUE(Xdotool({"key", "Return"}));
        // Waiting until the dialog is gone means the program has taken the path before the caller
        // starts polling for files or a new caption.
        EXPECT_TRUE(WaitForWindowGone(sandbox, title));
        return window;
    }

    // An unreadable settings file gives an empty string, so the contains() checks fail with the
    // text printed, not with a crash.
    QString Settings() const {
        QFile file(sandbox.Path("config/Quenmark/Kairon.conf"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    AccessibleDesktop desktop;
    KaironSandbox sandbox;
};

TEST_F(ProjectFilesTest, SaveAsTakesTheLogAlongAndTrackingGoesOnInTheNewFile) {
    ASSERT_TRUE(sandbox.Prepare());
    // Two seconds of typing in the probe editor give the log records to take along before the
    // save.
    TestWindowProcess editor;
    ASSERT_TRUE(editor.Start(kProbeEditorArguments)) << editor.ErrorText().toStdString();
    ASSERT_TRUE(sandbox.Start());
    ASSERT_TRUE(Activate(editor.Windows().at(0)));
    ASSERT_TRUE(TypeFor(2));

    // New..., Open..., Save, Save As...
    const WindowId window = RunWithFile(3, QStringLiteral("^Save As$"), Projects("Renamed"));
    ASSERT_NE(window, 0u);
    // The save may finish after the dialog closes, so the test polls for both files instead of
    // checking them once.
    ASSERT_TRUE(PollUntil([&] {
        return QFile::exists(Projects("Renamed.tpr")) && QFile::exists(Projects("Renamed.log"));
    })) << "the project or its log was not saved under the new name";
    EXPECT_TRUE(PollUntil([&] {
        // The caption must change on the same window id, which shows the main window was renamed
        // rather than replaced.
        return FindVisibleWindow(sandbox.ProcessId(), QStringLiteral("Renamed")) == window;
    })) << "the caption does not name the new file";
    const qint64 oldLogSize = QFileInfo(sandbox.LogFile()).size();
    const qint64 newLogSize = QFileInfo(Projects("Renamed.log")).size();
    // Equal sizes show the whole log was copied over, with nothing cut off.
    EXPECT_EQ(newLogSize, oldLogSize) << "the log was not taken along whole";

    ASSERT_TRUE(Activate(window));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, QString::fromLatin1(kMainWindowTitle)));
    ASSERT_TRUE(Activate(editor.Windows().at(0)));
    // More typing after the main window closes must produce records in Renamed.log and none in the
    // old log.
    ASSERT_TRUE(TypeFor(2));
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    EXPECT_EQ(sandbox.Messages(), QString());
    EXPECT_GT(QFileInfo(Projects("Renamed.log")).size(), newLogSize)
        << "tracking did not go on in the new file";
    EXPECT_EQ(QFileInfo(sandbox.LogFile()).size(), oldLogSize) << "the old log still grew";
    // The settings are checked for the path without its extension, as it was typed into the
    // dialog.
    EXPECT_TRUE(Settings().contains(Projects("Renamed"))) << Settings().toStdString();
}

TEST_F(ProjectFilesTest, OpenReplacesTheProjectAndIsRememberedForTheNextStart) {
    ASSERT_TRUE(sandbox.Prepare());
    ASSERT_TRUE(sandbox.Start());
    // One full run leaves a saved project file, which is copied as Other.tpr to have a second
    // valid project to open.
    ASSERT_TRUE(sandbox.Terminate());
    ASSERT_TRUE(QFile::copy(sandbox.ProjectPath() + QStringLiteral(".tpr"), Projects("Other.tpr")));

    ASSERT_TRUE(sandbox.Start());
    // New..., Open...
    const WindowId window =
        RunWithFile(1, QStringLiteral("^Open Project File$"), Projects("Other.tpr"));
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(PollUntil([&] {
        return FindVisibleWindow(sandbox.ProcessId(), QStringLiteral("Other")) == window;
    })) << "the caption does not name the opened file";
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    EXPECT_EQ(sandbox.Messages(), QString());
    // The settings keep Other as the last file used, which is what the next start opens.
    EXPECT_TRUE(Settings().contains(Projects("Other"))) << Settings().toStdString();
}

}  // namespace
}  // namespace kairon

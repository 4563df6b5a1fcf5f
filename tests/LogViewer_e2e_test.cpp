// The real program's log viewer, opened from the main window's "File" menu:
// it works on the open project's log, whose bad record its repair removes
// after keeping a copy of the log beside it.
#include <QFile>

#include <memory>

#include <gtest/gtest.h>

#include "base/Clock.h"
#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "platform/testing/BuildTreePath.h"
#include "tests/testing/AccessibleParts.h"
#include "tests/testing/KaironSandbox.h"
#include "tests/testing/MainWindowMenu.h"

namespace kairon {
namespace {

TEST(LogViewerTest, ViewTasksLogRepairsTheOpenProjectsLog) {
    KaironSandbox sandbox;
    ASSERT_TRUE(sandbox.Prepare());
    // A first run leaves the project and its log; then one good and one
    // bad record (more than 48 hours long) go into that log.
    ASSERT_TRUE(sandbox.Start());
    ASSERT_TRUE(sandbox.Terminate());
    {
        TElementLibrary library{BuildTreePath(KAIRON_FIXTURE_LIBRARY)};
        TProject project(library);
        project.LoadFromFile(sandbox.ProjectPath());
        TLog log(sandbox.ProjectPath(), project);
        TLogRec rec(&project);
        rec.GUID = project.GetRoot()->GUID;
        rec.StartTime = Now() - 1.0;
        for (const int32_t seconds : {600, 49 * 3600}) {
            rec.Duration = seconds;
            log.Append(rec);
        }
        ASSERT_EQ(log.Count(), 2);
    }

    AccessibleDesktop desktop;
    ASSERT_TRUE(desktop.Start()) << "no accessibility bus";
    desktop.Serve(sandbox);
    ASSERT_TRUE(sandbox.Start());
    const WindowId window = OpenMainWindow(desktop, sandbox);
    ASSERT_NE(window, 0u) << "the main window did not open";
    // File: Action, Project files, Application base, View tasks log ...
    ASSERT_TRUE(
        RunMainMenu(desktop, sandbox, window, TMainMenu::File, {"Down", "Down", "Down", "Return"}));
    const WindowId viewer = WaitForWindow(sandbox, QStringLiteral("^Applications log$"));
    ASSERT_NE(viewer, 0u) << "the log viewer did not open";
    ASSERT_TRUE(Activate(viewer));
    // The list has the focus; "Delete bad records" is next, and the
    // question's default answer is Yes.
    ASSERT_TRUE(Xdotool({"key", "Tab", "space"}));
    const WindowId question = WaitForWindow(sandbox, QStringLiteral("^Confirmation$"));
    ASSERT_NE(question, 0u) << "the repair asked nothing";
    ASSERT_TRUE(Activate(question));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    EXPECT_TRUE(PollUntil([&] {
        return sandbox.Messages().contains(QStringLiteral("1 record(s) were marked as deleted."));
    })) << sandbox.Messages().toStdString();
    EXPECT_TRUE(QFile::exists(sandbox.LogFile() + QStringLiteral(".~rp")))
        << "no copy of the log was kept";

    ASSERT_TRUE(Activate(viewer));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    EXPECT_TRUE(WaitForWindowGone(sandbox, QStringLiteral("^Applications log$")));
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";

    TElementLibrary library{BuildTreePath(KAIRON_FIXTURE_LIBRARY)};
    TProject project(library);
    project.LoadFromFile(sandbox.ProjectPath());
    TLog log(sandbox.ProjectPath(), project);
    ASSERT_GE(log.Count(), 2);
    EXPECT_EQ(log.Read(0).Duration, 600) << "the good record was touched";
    EXPECT_FALSE(TLog::IsBadRecord(log.Read(1), Now())) << "the bad record stayed";
}

}  // namespace
}  // namespace kairon

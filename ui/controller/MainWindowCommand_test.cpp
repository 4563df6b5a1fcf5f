#include "ui/controller/MainWindowCommand.h"

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QTimer>

#include "platform/testing/PollUntil.h"

#include "ui/testing/MainWindowFixture.h"

namespace kairon {
namespace {

// "Main window..." opens the window with the entry matched before the
// program's own window came to the front, inside the configuration mode;
// once it has closed the tracker looks at the foreground anew and the
// indicator catches up.
TEST(MainWindowCommand, OpensWithThePreviousEntryAndLetsTheTrackerLookAgain) {
    MainWindowFixture f;
    f.project->SetActiveElement(f.writer);
    f.project->SetActiveElement(f.editor);
    ASSERT_EQ(f.project->PreviousElement(), f.writer);
    std::vector<QString> calls;
    TMainWindowCommandSource source;
    source.Window = f.Host();
    source.ApplySettings = [&] { calls.push_back("ApplySettings"); };
    source.RebuildProjectButtons = [&] { calls.push_back("RebuildProjectButtons"); };
    source.RequestTodoRefresh = [&] { calls.push_back("RequestTodoRefresh"); };
    ProvideMainWindowCommand(f.dataMod, f.store.conf, source);
    ASSERT_TRUE(f.dataMod.MainWin->isEnabled());

    const TPrjElement* selected = nullptr;
    int depthInside = -1;
    bool activeInside = false;
    // Looks in from the window's own loop, once its opening refresh has run;
    // past the deadline it closes the window unexamined.
    QTimer probe;
    const QDeadlineTimer deadline(kPollDeadline);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        TfMain* window = OpenMainWindow();
        if (window && deadline.hasExpired()) {
            probe.stop();
            window->close();
            return;
        }
        if (!window || window->Refresher().QueuedCount() != 0) return;
        probe.stop();
        selected = window->SelectedElement();
        depthInside = f.configDepth;
        activeInside = f.project->ActiveElement() != nullptr;
        // A second request while it is open opens no second window.
        f.dataMod.MainWin->trigger();
        window->close();
    });
    probe.start(10);
    f.dataMod.MainWin->trigger();

    EXPECT_EQ(selected, f.writer);
    EXPECT_EQ(depthInside, 1);
    EXPECT_TRUE(activeInside);
    EXPECT_EQ(f.configDepth, 0);
    EXPECT_EQ(OpenMainWindow(), nullptr);
    EXPECT_EQ(f.project->ActiveElement(), nullptr);
    EXPECT_EQ(calls, (std::vector<QString>{"ApplySettings", "RebuildProjectButtons",
                                           "RequestTodoRefresh"}));
}

}  // namespace
}  // namespace kairon

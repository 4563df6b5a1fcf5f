// The real program's floating indicator on a virtual display with a window
// manager: a question opened from it pauses tracking until it closes, and
// Exit from its menu ends the run in order.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <memory>

#include <gtest/gtest.h>

#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/KaironSandbox.h"

namespace kairon {
namespace {

constexpr int32_t kEditorElementID = 500;  // see tests/fixtures/tracking.elb.tsv
// The question's title; the program's name follows it.
const QString kQuestionTitle = QStringLiteral("^Select an active to-do item");
const QString kTaskTitle = QStringLiteral("Write the quarterly report");

class IndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.Prepare());
        ASSERT_TRUE(editor.Start(kProbeEditorArguments))
            << editor.ErrorText().toStdString();
    }

    void StartAndFindIndicator() {
        ASSERT_TRUE(sandbox.Start()) << "the start-up project was not opened";
        ASSERT_TRUE(PollUntil([&] {
            indicator = FindVisibleWindow(sandbox.ProcessId(), "^Tempiro Desk Chronicle$");
            return indicator != 0 && !WindowGeometry(indicator).isEmpty();
        })) << "no visible indicator window";
    }

    // The start-up project holds one task not started yet in its current
    // project, so the indicator lists it.
    void WriteProjectWithTask() {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(sandbox.ProjectPath()).path()));
        TProject project(*library);
        project.AddElement(library->FindByID(kRootElementID), nullptr);
        TCommentElement* task = project.GetCurrentProject()->Tasks.Add();
        task->ActionItem = kTaskTitle;
        project.SaveToFile(sandbox.ProjectPath());
    }

    // The project and log the run left.
    std::unique_ptr<TProject> SavedProject() const {
        auto project = std::make_unique<TProject>(*library);
        project->LoadFromFile(sandbox.ProjectPath());
        return project;
    }
    static const TPrjElement* EditorEntry(const TProject& project) {
        for (int i = 0; i < project.Count(); ++i)
            if (project.Items(i)->Element->ID == kEditorElementID) return project.Items(i);
        return nullptr;
    }

    // A point inside the indicator, from its top left (a negative Y from its
    // bottom).
    QStringList IndicatorPoint(int x, int y) const {
        const QRect place = WindowGeometry(indicator);
        const int screenY = y >= 0 ? place.top() + y : place.top() + place.height() + y;
        return {"mousemove", "--sync", QString::number(place.left() + x), QString::number(screenY)};
    }

    KaironSandbox sandbox;
    TestWindowProcess editor;
    WindowId indicator = 0;
    const std::unique_ptr<TElementLibrary> library =
        std::make_unique<TElementLibrary>(QStringLiteral(KAIRON_FIXTURE_LIBRARY));
};

// Picking the task in the indicator's to-do box asks before it starts the
// task. While that question is open nothing is credited, even to the
// application in front, and the indicator leaves the topmost layer; once it
// is answered, tracking goes on in the same record.
TEST_F(IndicatorTest, AQuestionFromTheIndicatorPausesTracking) {
    WriteProjectWithTask();
    StartAndFindIndicator();
    ASSERT_TRUE(PollUntil([&] { return StaysOnTop(indicator); }));
    const WindowId editorWindow = editor.Windows().at(0);

    QElapsedTimer stretch;
    ASSERT_TRUE(Activate(editorWindow));
    stretch.start();
    ASSERT_TRUE(TypeFor(3));
    qint64 trackedMs = stretch.elapsed();

    // The wheel over the closed to-do box (the bottom row above the
    // toolbar) picks its first task.
    ASSERT_TRUE(Xdotool(IndicatorPoint(100, -60)));
    ASSERT_TRUE(Xdotool({"click", "5"}));
    WindowId question = 0;
    ASSERT_TRUE(PollUntil([&] {
        question = FindVisibleWindow(sandbox.ProcessId(), kQuestionTitle);
        return question != 0;
    })) << "no question was asked";
    EXPECT_TRUE(PollUntil([&] { return !StaysOnTop(indicator); }))
        << "the indicator stayed in the topmost layer";

    ASSERT_TRUE(Activate(editorWindow));
    QElapsedTimer paused;
    paused.start();
    ASSERT_TRUE(TypeFor(5));
    const qint64 pausedMs = paused.elapsed();

    ASSERT_TRUE(Activate(question));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(PollUntil([&] {
        return FindVisibleWindow(sandbox.ProcessId(), kQuestionTitle) == 0;
    })) << "the question did not close";
    EXPECT_TRUE(PollUntil([&] { return StaysOnTop(indicator); }))
        << "the indicator did not return to the topmost layer";

    ASSERT_TRUE(Activate(editorWindow));
    stretch.start();
    ASSERT_TRUE(TypeFor(3));
    trackedMs += stretch.elapsed();
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    EXPECT_EQ(sandbox.Messages(), QString());

    const auto project = SavedProject();
    const TPrjElement* entry = EditorEntry(*project);
    ASSERT_NE(entry, nullptr);
    TLog log(sandbox.ProjectPath(), *project);
    int64_t credited = 0;
    int64_t creditedToEditor = 0;
    for (int i = 0; i < log.Count(); ++i) {
        const TLogRec rec = log.Read(i);
        credited += rec.Duration;
        if (rec.GUID == entry->GUID) creditedToEditor += rec.Duration;
    }
    // The two tracked stretches, give or take the second the tick needs and
    // a second cut off as a fraction in each; the paused time is well above
    // that tolerance.
    ASSERT_GT(pausedMs / 1000, 3);
    EXPECT_LE(credited, trackedMs / 1000 + 2) << "time was credited while the question was open";
    EXPECT_GE(creditedToEditor, trackedMs / 1000 - 3);
    // The answer was No: the task was not started.
    const TPrjElement* current = project->GetCurrentProject();
    ASSERT_EQ(current->Tasks.Count(), 1);
    EXPECT_FALSE(current->Tasks.Items(0)->IsActive());
}

// Exit, the last command of the indicator's menu, saves the project with the
// entry made in this run, appends the record still open and ends with 0.
TEST_F(IndicatorTest, ExitFromTheIndicatorsMenuEndsTheRunInOrder) {
    StartAndFindIndicator();
    ASSERT_TRUE(Activate(editor.Windows().at(0)));
    QElapsedTimer typing;
    typing.start();
    ASSERT_TRUE(TypeFor(3));
    const qint64 typedMs = typing.elapsed();
    ASSERT_EQ(sandbox.LogRecords(), 0);

    // The caption area's context menu is the controller's menu.
    const int windowsBefore = VisibleWindowCount(sandbox.ProcessId());
    ASSERT_TRUE(Xdotool(IndicatorPoint(60, 30)));
    ASSERT_TRUE(Xdotool({"click", "3"}));
    ASSERT_TRUE(PollUntil([&] { return VisibleWindowCount(sandbox.ProcessId()) > windowsBefore; }))
        << "the menu did not open";
    ASSERT_TRUE(Xdotool({"key", "Up", "Return"}));
    EXPECT_TRUE(sandbox.WaitForOrderlyEnd()) << "Exit did not end the run with 0";

    const auto project = SavedProject();
    const TPrjElement* entry = EditorEntry(*project);
    ASSERT_NE(entry, nullptr) << "the project was not saved";
    TLog log(sandbox.ProjectPath(), *project);
    ASSERT_EQ(log.Count(), 1) << "the open record was not appended";
    EXPECT_EQ(log.Read(0).GUID, entry->GUID);
    EXPECT_GE(log.Read(0).Duration, typedMs / 1000 - 2);
}

}  // namespace
}  // namespace kairon

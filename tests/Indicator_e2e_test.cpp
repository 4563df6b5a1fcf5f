// The real program's floating indicator on a virtual display with a window
// manager: a question opened from it pauses tracking until it closes, and
// Exit from its menu ends the run in order; a quick drag docks it, and its
// place is kept for the next run.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <memory>

#include <gtest/gtest.h>

#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/AccessibleParts.h"
#include "tests/testing/ControllerMenu.h"
#include "tests/testing/KaironSandbox.h"
#include "tests/testing/MainWindowMenu.h"

namespace kairon {
namespace {

constexpr int32_t kEditorElementID = 500;  // see tests/fixtures/tracking.elb.tsv
constexpr int32_t kViewerElementID = 1500;
// The question's title; the program's name follows it.
const QString kQuestionTitle = QStringLiteral("^Select an active to-do item");
const QString kTaskTitle = QStringLiteral("Write the quarterly report");

class IndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.Prepare());
        ASSERT_TRUE(desktop.Start()) << "no accessibility bus";
        desktop.Serve(sandbox);
        ASSERT_TRUE(editor.Start(kProbeEditorArguments))
            << editor.ErrorText().toStdString();
    }

    void StartAndFindIndicator() {
        ASSERT_TRUE(sandbox.Start()) << "the start-up project was not opened";
        indicator = WaitForWindow(sandbox, QStringLiteral("^Tempiro Desk Chronicle$"));
        ASSERT_NE(indicator, 0u) << "no visible indicator window";
    }

    // The start-up project holds one task not started yet in its current
    // project, so the indicator lists it.
    // With Started, the task is the active one, which the closed box shows.
    void WriteProjectWithTask(bool started = false) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(sandbox.ProjectPath()).path()));
        TProject project(*library);
        project.AddElement(library->FindByID(kRootElementID), nullptr);
        TCommentElement* task = project.GetCurrentProject()->Tasks.Add();
        task->ActionItem = kTaskTitle;
        if (started) task->Start();
        project.SaveToFile(sandbox.ProjectPath());
    }

    // The project and log the run left.
    std::unique_ptr<TProject> SavedProject() const {
        auto project = std::make_unique<TProject>(*library);
        project->LoadFromFile(sandbox.ProjectPath());
        return project;
    }
    static const TPrjElement* EntryOf(const TProject& project, int32_t elementID) {
        for (int i = 0; i < project.Count(); ++i)
            if (project.Items(i)->Element->ID == elementID) return project.Items(i);
        return nullptr;
    }
    static const TPrjElement* EditorEntry(const TProject& project) {
        return EntryOf(project, kEditorElementID);
    }

    // Opens the question of the indicator's to-do box: the wheel over the
    // closed box picks its first task.
    void AskFromTheIndicator() {
        PointAtTodoBox();
        ASSERT_TRUE(Xdotool({"click", "5"}));
        ASSERT_TRUE(PollUntil([&] {
            return FindVisibleWindow(sandbox.ProcessId(), kQuestionTitle) != 0;
        })) << "no question was asked";
    }

    // Moves the pointer onto the middle of the indicator's to-do box, the
    // program's one combo box while no other window of it shows.
    void PointAtTodoBox() {
        AccessiblePart box;
        ASSERT_TRUE(PollUntil([&] {
            box = OnePart(desktop, sandbox, PartRole::ComboBox, {});
            return !box.place.isEmpty();
        })) << DescribeParts(desktop, sandbox, PartRole::ComboBox, {}).toStdString();
        ASSERT_TRUE(MovePointer(box.place.center()));
    }

    // The middle of the indicator's title strip once it shows.
    QPoint GripPoint() const {
        AccessiblePart grip;
        PollUntil([&] {
            grip = OnePart(desktop, sandbox, PartRole::Label, kIndicatorGrip);
            return !grip.place.isEmpty();
        });
        return grip.place.center();
    }

    // No --sync, which waits for ever when the pointer is there already; the
    // server keeps the move before the next click.
    static bool MovePointer(QPoint to) {
        return Xdotool({"mousemove", QString::number(to.x()), QString::number(to.y())});
    }

    AccessibleDesktop desktop;
    KaironSandbox sandbox;
    TestWindowProcess editor;
    WindowId indicator = 0;
    const std::unique_ptr<TElementLibrary> library =
        std::make_unique<TElementLibrary>(BuildTreePath(KAIRON_FIXTURE_LIBRARY));
};

// Picking the task in the indicator's to-do box asks before it starts the
// task. While that question is open nothing is credited, even to the
// application in front, and the indicator keeps its topmost layer (a
// question brackets with the controller's pair, not the indicator's); once
// it is answered, tracking goes on in the same record.
TEST_F(IndicatorTest, AQuestionFromTheIndicatorPausesTracking) {
    WriteProjectWithTask();
    StartAndFindIndicator();
    ASSERT_TRUE(PollUntil([&] { return StaysOnTop(indicator); }));
    const WindowId editorWindow = editor.Windows().at(0);

    QElapsedTimer stretch;
    ASSERT_TRUE(Activate(editorWindow));
    stretch.start();
    ASSERT_TRUE(TypeFor(3));
    qint64 typedMs = stretch.elapsed();

    AskFromTheIndicator();
    // The editor stays in front until the question shows, and finding the
    // to-do box takes its while.
    qint64 trackedMs = stretch.elapsed();
    const WindowId question = FindVisibleWindow(sandbox.ProcessId(), kQuestionTitle);
    // The question entered configuration mode before it showed.
    EXPECT_TRUE(StaysOnTop(indicator)) << "the indicator left the topmost layer";

    ASSERT_TRUE(Activate(editorWindow));
    QElapsedTimer paused;
    paused.start();
    ASSERT_TRUE(TypeFor(5));
    const qint64 pausedMs = paused.elapsed();

    ASSERT_TRUE(Activate(question));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, kQuestionTitle)) << "the question did not close";
    EXPECT_TRUE(StaysOnTop(indicator)) << "the indicator left the topmost layer";

    ASSERT_TRUE(Activate(editorWindow));
    stretch.start();
    ASSERT_TRUE(TypeFor(3));
    trackedMs += stretch.elapsed();
    typedMs += stretch.elapsed();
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
    EXPECT_GE(creditedToEditor, typedMs / 1000 - 3);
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
    ASSERT_TRUE(RunControllerMenu(desktop, sandbox, ControllerMenuKeys(TControllerMenuEntry::Exit)))
        << "the menu did not run";
    EXPECT_TRUE(sandbox.WaitForOrderlyEnd()) << "Exit did not end the run with 0";

    const auto project = SavedProject();
    const TPrjElement* entry = EditorEntry(*project);
    ASSERT_NE(entry, nullptr) << "the project was not saved";
    TLog log(sandbox.ProjectPath(), *project);
    ASSERT_EQ(log.Count(), 1) << "the open record was not appended";
    EXPECT_EQ(log.Read(0).GUID, entry->GUID);
    EXPECT_GE(log.Read(0).Duration, typedMs / 1000 - 2);
}

// "About... " from the indicator's menu opens the About box. While it is
// open the indicator leaves the topmost layer (the box holds the indicator's
// configuration mode) and typing is not credited; Esc closes it and the
// indicator is on top again.
TEST_F(IndicatorTest, AboutFromTheIndicatorsMenuPausesTrackingUntilEscCloses) {
    const QString aboutTitle = QStringLiteral("^About Tempiro Desk Chronicle 1\\.0 Pro$");
    StartAndFindIndicator();
    ASSERT_TRUE(PollUntil([&] { return StaysOnTop(indicator); }));
    const WindowId editorWindow = editor.Windows().at(0);
    ASSERT_TRUE(Activate(editorWindow));
    QElapsedTimer tracked;
    tracked.start();
    ASSERT_TRUE(TypeFor(3));

    // Not the point the Exit test leaves the pointer on, so the click
    // follows a real move onto the indicator.
    ASSERT_TRUE(
        RunControllerMenu(desktop, sandbox, ControllerMenuKeys(TControllerMenuEntry::About), 1))
        << "the menu did not run";
    const WindowId about = WaitForWindow(sandbox, aboutTitle);
    ASSERT_NE(about, 0u) << "the About box did not open";
    // The editor stayed in front until the box showed, and finding the
    // indicator's title strip takes its while.
    const qint64 trackedMs = tracked.elapsed();
    EXPECT_TRUE(PollUntil([&] { return !StaysOnTop(indicator); }))
        << "the indicator kept the topmost layer";

    ASSERT_TRUE(Activate(editorWindow));
    QElapsedTimer paused;
    paused.start();
    ASSERT_TRUE(TypeFor(5));
    const qint64 pausedMs = paused.elapsed();

    ASSERT_TRUE(Activate(about));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, aboutTitle)) << "Esc did not close the About box";
    EXPECT_TRUE(PollUntil([&] { return StaysOnTop(indicator); }))
        << "the indicator did not come back on top";
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    EXPECT_EQ(sandbox.Messages(), QString());

    const auto project = SavedProject();
    const TPrjElement* entry = EditorEntry(*project);
    ASSERT_NE(entry, nullptr);
    TLog log(sandbox.ProjectPath(), *project);
    int64_t credited = 0;
    for (int i = 0; i < log.Count(); ++i) credited += log.Read(i).Duration;
    // The tracked stretch, give or take the second the tick needs and a
    // second cut off; the paused time is well above that tolerance.
    ASSERT_GT(pausedMs / 1000, 3);
    EXPECT_LE(credited, trackedMs / 1000 + 2) << "time was credited while the About box was open";
}

// While a modal window of the program is open, an application that the
// project lacks coming to the front is neither filed nor tracked.
TEST_F(IndicatorTest, WhileAQuestionIsOpenAWindowComingToTheFrontChangesNothing) {
    WriteProjectWithTask();
    StartAndFindIndicator();
    AskFromTheIndicator();
    TestWindowProcess viewer;
    ASSERT_TRUE(viewer.Start(kProbeViewerArguments)) << viewer.ErrorText().toStdString();
    ASSERT_TRUE(Activate(viewer.Windows().at(0)));
    ASSERT_TRUE(TypeFor(3));
    // Ended with the question still open, before anything could track the
    // viewer after it.
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";

    const auto project = SavedProject();
    EXPECT_EQ(EntryOf(*project, kViewerElementID), nullptr) << "the viewer was filed";
    // Only the editor, in front from the start, may have been tracked.
    const TPrjElement* editorEntry = EditorEntry(*project);
    TLog log(sandbox.ProjectPath(), *project);
    for (int i = 0; i < log.Count(); ++i)
        EXPECT_TRUE(editorEntry != nullptr && log.Read(i).GUID == editorEntry->GUID)
            << "record " << i << " names another entry";
}

// A right click on the closed to-do box opens the editor of the task it
// shows; Esc closes it and the task stays as it was.
TEST_F(IndicatorTest, ARightClickOnTheTodoBoxOpensTheTaskEditor) {
    WriteProjectWithTask(true);
    StartAndFindIndicator();
    PointAtTodoBox();
    ASSERT_TRUE(Xdotool({"click", "3"}));
    const WindowId editorWindow = WaitForWindow(sandbox, "^Todo task - ");
    ASSERT_NE(editorWindow, 0u) << "the task editor did not open";
    ASSERT_TRUE(Activate(editorWindow));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, "^Todo task - ")) << "the task editor did not close";
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    EXPECT_EQ(sandbox.Messages(), QString());

    const auto project = SavedProject();
    const TPrjElement* current = project->GetCurrentProject();
    ASSERT_EQ(current->Tasks.Count(), 1);
    EXPECT_EQ(current->Tasks.Items(0)->ActionItem, kTaskTitle);
    EXPECT_TRUE(current->Tasks.Items(0)->IsActive());
}

// A quick hand moves the pointer 100 px at a time, so the last move jumps
// over the band in which an edge docks: the window still docks to the edge
// it ends beyond, and that place is saved and shown again by the next run.
TEST_F(IndicatorTest, AQuickDragPastTheLeftEdgeDocksThereAndThePlaceIsKept) {
    StartAndFindIndicator();
    const QRect before = ServerGeometry(indicator);
    ASSERT_GT(before.left(), 200) << "the indicator starts too far left for the drag";
    const QPoint grip = GripPoint();
    ASSERT_TRUE(before.contains(grip)) << "the title strip does not show";
    const int gripX = grip.x() - before.left();
    ASSERT_TRUE(MovePointer(grip));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    const int y = grip.y();
    int x = grip.x();
    while (x - 100 - gripX > 100) {
        x -= 100;
        ASSERT_TRUE(Xdotool({"mousemove", "--sync", QString::number(x), QString::number(y)}));
    }
    // From a window left of more than 100 to one past the edge, by half the
    // grip's way into the window, with the pointer still on the screen.
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", QString::number(gripX / 2), QString::number(y)}));
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    EXPECT_TRUE(PollUntil([&] { return ServerGeometry(indicator).left() == -1; }))
        << "left at " << ServerGeometry(indicator).left();
    const QRect docked = ServerGeometry(indicator);
    ASSERT_TRUE(sandbox.Terminate()) << "no orderly end";

    const QSettings settings(sandbox.Path("config/Quenmark/Kairon.conf"), QSettings::IniFormat);
    EXPECT_EQ(settings.value("Indicator/IndicatorX").toInt(), docked.left());
    EXPECT_EQ(settings.value("Indicator/IndicatorY").toInt(), docked.top());

    StartAndFindIndicator();
    EXPECT_TRUE(PollUntil([&] { return ServerGeometry(indicator).topLeft() == docked.topLeft(); }))
        << "shown at " << ServerGeometry(indicator).left() << ","
        << ServerGeometry(indicator).top();
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
}

// Only the user's drag (or a dock) moves the indicator. Opening and closing
// the main window and the About box flip its topmost layer and rebuild its
// project buttons; neither moves it on screen nor changes its stored place,
// and its menu opens where the pointer is.
TEST_F(IndicatorTest, WindowsOpenedFromTheIndicatorNeverMoveIt) {
    // Where a new user's indicator starts.
    StartAndFindIndicator();
    const QPoint place = ServerGeometry(indicator).topLeft();
    ASSERT_TRUE(PollUntil([&] { return ServerGeometry(indicator).topLeft() == place; }))
        << "shown at " << ServerGeometry(indicator).left() << ","
        << ServerGeometry(indicator).top();
    const auto stayedInPlace = [&] {
        // The moves of a rebuild come after the window closed: watch a while.
        return !PollUntil([&] { return ServerGeometry(indicator).topLeft() != place; },
                          std::chrono::seconds(3));
    };

    const WindowId mainWindow = OpenMainWindow(desktop, sandbox);
    ASSERT_NE(mainWindow, 0u) << "the main window did not open";
    ASSERT_TRUE(Activate(mainWindow));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, kMainWindowTitle))
        << "Esc did not close the main window";
    ASSERT_TRUE(PollUntil([&] { return StaysOnTop(indicator); }));
    EXPECT_TRUE(stayedInPlace()) << "moved after the main window to "
                                 << ServerGeometry(indicator).left() << ","
                                 << ServerGeometry(indicator).top();

    const QString aboutTitle = QStringLiteral("^About Tempiro Desk Chronicle");
    ASSERT_TRUE(
        RunControllerMenu(desktop, sandbox, ControllerMenuKeys(TControllerMenuEntry::About), 1));
    const WindowId about = WaitForWindow(sandbox, aboutTitle);
    ASSERT_NE(about, 0u) << "the About box did not open";
    ASSERT_TRUE(Activate(about));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, aboutTitle));
    ASSERT_TRUE(PollUntil([&] { return StaysOnTop(indicator); }));
    EXPECT_TRUE(stayedInPlace()) << "moved after the About box";

    const QPoint pointer = GripPoint();
    ASSERT_TRUE(ServerGeometry(indicator).contains(pointer)) << "the title strip does not show";
    const QList<WindowId> before = VisibleWindows(sandbox.ProcessId());
    ASSERT_TRUE(MovePointer(pointer));
    ASSERT_TRUE(Xdotool({"click", "3"}));
    WindowId menu = 0;
    ASSERT_TRUE(PollUntil([&] {
        for (const WindowId window : VisibleWindows(sandbox.ProcessId()))
            if (!before.contains(window)) menu = window;
        return menu != 0 && !ServerGeometry(menu).isEmpty();
    })) << "the menu did not open";
    // At the pointer, moved left as far as the screen's edge needs.
    const QRect menuPlace = ServerGeometry(menu);
    EXPECT_TRUE(menuPlace.top() == pointer.y() && menuPlace.contains(pointer))
        << "the menu opened at " << menuPlace.left() << "," << menuPlace.top();
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(PollUntil([&] { return !VisibleWindows(sandbox.ProcessId()).contains(menu); }));
    EXPECT_TRUE(stayedInPlace()) << "moved after the menu";

    ASSERT_TRUE(sandbox.Terminate()) << "no orderly end";
    const QSettings settings(sandbox.Path("config/Quenmark/Kairon.conf"), QSettings::IniFormat);
    EXPECT_EQ(settings.value("Indicator/IndicatorX").toInt(), place.x());
    EXPECT_EQ(settings.value("Indicator/IndicatorY").toInt(), place.y());
}

}  // namespace
}  // namespace kairon

// Edits made in the real program's main window on a virtual display with a
// window manager, checked in the files the run saves: an application dragged
// onto another project through the drop panel keeps its records, and to-do
// tasks are started and finished in the tab frame, with the start question
// silenced on the way.
//
// The places clicked are asked of the program (AccessibleParts.h) at the
// moment of each click, and every step waits for what the window then shows.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>

#include <memory>

#include <gtest/gtest.h>

#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/AccessibleParts.h"
#include "tests/testing/KaironSandbox.h"
#include "tests/testing/MainWindowMenu.h"

namespace kairon {
namespace {

constexpr int32_t kEditorElementID = 500;  // see tests/fixtures/tracking.elb.tsv
const QString kMainTitle = QString::fromLatin1(kMainWindowTitle);
const QString kStartQuestion = QStringLiteral("^Start the task now$");
const QString kFinishQuestion = QStringLiteral("^Finish the task now$");
const QString kFirstTask = QStringLiteral("Draft the site map");
const QString kSecondTask = QStringLiteral("Order the seeds");
const QString kEditorEntry = QStringLiteral("Probe editor (alpha.txt)");

// The to-do page's buttons and the columns of its list.
const QString kStartTask = QStringLiteral("Start!");
const QString kFinishTask = QStringLiteral("Finish!");
const QString kStartedColumn = QStringLiteral("Started");
const QString kFinishedColumn = QStringLiteral("Finished");

class MainWindowEditsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.Prepare());
        ASSERT_TRUE(desktop.Start()) << "no accessibility bus";
        desktop.Serve(sandbox);
        ASSERT_TRUE(editor.Start(kProbeEditorArguments)) << editor.ErrorText().toStdString();
    }

    // Two projects of the user: "Website" holds the editor and two tasks, the first with the higher
    // priority so that it is listed first; "Garden" is empty.
    void WriteFixture() {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(sandbox.ProjectPath()).path()));
        TProject project(*library);
        TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
        TPrjElement* website = project.AddElement(library->FindByID(kProjectElementID), root);
        website->Caption = QStringLiteral("Website");
        TPrjElement* garden = project.AddElement(library->FindByID(kProjectElementID), root);
        garden->Caption = QStringLiteral("Garden");
        // The document the probe editor shows, so that tracking finds this entry.
        TPrjElement* app = project.AddElement(library->FindByID(kEditorElementID), website);
        app->WorkspaceName = QStringLiteral("alpha.txt");
        // Tracking looks for the entry in the current project.
        project.SetCurrentProject(website);
        TCommentElement* first = website->Tasks.Add();
        first->ActionItem = kFirstTask;
        first->Priority = 4;
        TCommentElement* second = website->Tasks.Add();
        second->ActionItem = kSecondTask;
        second->Priority = 1;
        project.SaveToFile(sandbox.ProjectPath());
        appGuid = app->GUID;
        gardenGuid = garden->GUID;
        websiteGuid = website->GUID;
    }

    void StartAndFindIndicator() {
        ASSERT_TRUE(sandbox.Start()) << "the start-up project was not opened";
        ASSERT_NE(WaitForWindow(sandbox, QStringLiteral("^Tempiro Desk Chronicle$")), 0u)
            << "no visible indicator window";
    }

    // Brings the editor to the front and waits until the indicator shows it
    // tracked.
    void TrackTheEditor() {
        ASSERT_TRUE(Activate(editor.Windows().at(0)));
        ASSERT_TRUE(WaitForPart(desktop, sandbox, PartRole::Label, kEditorEntry))
            << "the indicator did not show the editor tracked";
    }

    // Opens the main window and shows the entries of "Website" in its list
    // through the "Look in:" chooser: the window opens at the element worked
    // in before, which may be the editor or the root.
    void OpenTheMainWindow() {
        window = OpenMainWindow(desktop, sandbox);
        ASSERT_NE(window, 0u) << "the main window did not open";
        ASSERT_TRUE(Activate(window));
        const AccessiblePart lookIn = LookInChooser();
        ASSERT_FALSE(lookIn.place.isEmpty()) << "no \"Look in:\" chooser";
        ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::ComboBox, lookIn.name));
        ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::ListItem, QStringLiteral("Website")));
        ASSERT_TRUE(WaitForPart(desktop, sandbox, PartRole::TableCell, kEditorEntry))
            << "the list did not show the entries of Website";
    }

    // The chooser right of the label "Look in:"; its name is the folder the
    // list shows.
    AccessiblePart LookInChooser() const {
        AccessiblePart chooser;
        PollUntil([&] {
            const AccessiblePart label =
                OnePart(desktop, sandbox, PartRole::Label, QStringLiteral("Look in:"));
            if (label.place.isEmpty()) return false;
            for (const AccessiblePart& each :
                 desktop.Parts(sandbox.ProcessId(), PartRole::ComboBox))
                if (each.place.left() >= label.place.right() &&
                    each.place.contains(each.place.left(), label.place.center().y())) {
                    chooser = each;
                    return true;
                }
            return false;
        });
        return chooser;
    }

    // Moves the pointer to the middle of the part's place as the program
    // tells it now.
    bool PointAtPart(PartRole role, const QString& name) const {
        AccessiblePart part;
        return PollUntil([&] {
                   part = OnePart(desktop, sandbox, role, name);
                   return !part.place.isEmpty();
               }) &&
               Xdotool({"mousemove", QString::number(part.place.center().x()),
                        QString::number(part.place.center().y())});
    }

    // The to-do list's row of Task shows a time in Column.
    bool TaskTimeShown(const QString& task, const QString& column) const {
        return !CellText(desktop, sandbox, task, column).isEmpty();
    }
    // Clicks the to-do page's button Name once it is enabled.
    void ClickTaskButton(const QString& name) {
        ASSERT_TRUE(PollUntil([&] {
            return OnePart(desktop, sandbox, PartRole::PushButton, name).enabled;
        })) << name.toStdString()
            << " stayed disabled";
        ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::PushButton, name));
    }

    // Answers an open question Title with Yes, with "Don't show this question
    // again" ticked when Silence (Tab order: Yes, No, the tick).
    void AnswerYes(const QString& title, bool silence) {
        const WindowId question = WaitForWindow(sandbox, title);
        ASSERT_NE(question, 0u) << "no question " << title.toStdString();
        ASSERT_TRUE(Activate(question));
        if (silence) {
            ASSERT_TRUE(Xdotool({"key", "Tab", "Tab", "space", "shift+Tab", "shift+Tab"}));
        }
        ASSERT_TRUE(Xdotool({"key", "Return"}));
        ASSERT_TRUE(WaitForWindowGone(sandbox, title)) << "the question did not close";
    }

    void CloseMainWindowAndEnd() {
        ASSERT_TRUE(Activate(window));
        ASSERT_TRUE(Xdotool({"key", "Escape"}));
        ASSERT_TRUE(WaitForWindowGone(sandbox, kMainTitle)) << "Esc did not close the main window";
        EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
        EXPECT_EQ(sandbox.Messages(), QString());
    }

    // The settings file's section [Section] holds the line Line.
    ::testing::AssertionResult SectionHolds(const QString& section, const QString& line) const {
        QFile file(sandbox.Path("config/Quenmark/Kairon.conf"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return ::testing::AssertionFailure() << "no settings file";
        const QString text = QString::fromUtf8(file.readAll());
        QString current;
        for (const QString& each : text.split(u'\n')) {
            if (each.startsWith(u'[')) current = each.mid(1).chopped(1);
            else if (current == section && each == line) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "[" << section.toStdString() << "] lacks " << line.toStdString() << " in\n"
               << text.toStdString();
    }

    std::unique_ptr<TProject> SavedProject() const {
        auto project = std::make_unique<TProject>(*library);
        project->LoadFromFile(sandbox.ProjectPath());
        return project;
    }

    KaironSandbox sandbox;
    AccessibleDesktop desktop;
    TestWindowProcess editor;  // its window is tracked as the fixture's application
    WindowId window = 0;  // the main window
    QUuid appGuid;
    QUuid gardenGuid;
    QUuid websiteGuid;
    const std::unique_ptr<TElementLibrary> library =
        std::make_unique<TElementLibrary>(BuildTreePath(KAIRON_FIXTURE_LIBRARY));
};

// The editor, tracked for a while in "Website", is dragged from the list
// over "Look in:" and dropped on "Garden" in the panel that shows there. The
// entry moves with its GUID, so its records still name it.
TEST_F(MainWindowEditsTest, AnApplicationDroppedOnAnotherProjectKeepsItsRecords) {
    WriteFixture();
    StartAndFindIndicator();
    TrackTheEditor();
    ASSERT_TRUE(TypeFor(2));
    OpenTheMainWindow();

    ASSERT_TRUE(PointAtPart(PartRole::TableCell, kEditorEntry))
        << DescribeParts(desktop, sandbox, PartRole::TableCell, kEditorEntry).toStdString();
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    // The chooser shows the folder the list shows. Moved there in steps, so
    // that the list sees a drag begin and the chooser sees it enter.
    const AccessiblePart lookIn = LookInChooser();
    ASSERT_EQ(lookIn.name, QStringLiteral("Website")) << "the chooser does not show Website";
    AccessiblePart entry;
    ASSERT_TRUE(PollUntil([&] {
        entry = OnePart(desktop, sandbox, PartRole::TableCell, kEditorEntry);
        return !entry.place.isEmpty();
    }));
    const QPoint from = entry.place.center();
    const QPoint to = lookIn.place.center();
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = from + (to - from) * step / 10;
        ASSERT_TRUE(Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}));
    }
    // The panel lists the projects; a move over Garden makes it the target.
    ASSERT_TRUE(WaitForPart(desktop, sandbox, PartRole::ListItem, "Garden"))
        << "the drop panel did not show";
    ASSERT_TRUE(PointAtPart(PartRole::ListItem, "Garden"));
    ASSERT_TRUE(PollUntil([&] {
        if (OnePart(desktop, sandbox, PartRole::ListItem, "Garden").selected) return true;
        // The drag acts on moves only: one more, a pixel aside.
        Xdotool({"mousemove_relative", "--", "1", "0"});
        return false;
    })) << "the panel did not take the drag over Garden";
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    ASSERT_TRUE(WaitForPartGone(desktop, sandbox, PartRole::ListItem, "Garden"))
        << "the drop panel stayed";
    CloseMainWindowAndEnd();

    const auto project = SavedProject();
    const TPrjElement* app = project->FindByGUID(appGuid);
    ASSERT_NE(app, nullptr) << "the application lost its GUID";
    ASSERT_NE(app->Parent, nullptr);
    EXPECT_EQ(app->Parent->GUID, gardenGuid)
        << "saved below " << app->Parent->GetShowAs().toStdString();
    TLog log(sandbox.ProjectPath(), *project);
    ASSERT_GT(log.Count(), 0) << "the editor was not tracked";
    for (int i = 0; i < log.Count(); ++i) EXPECT_EQ(log.Read(i).GUID, appGuid) << "record " << i;
}

// "Start!" on the first task, answered Yes with the question silenced, is
// remembered under [Dialogs]; once that task is finished, "Start!" on the
// second starts it without asking.
TEST_F(MainWindowEditsTest, ASilencedStartQuestionIsNotAskedForTheNextTask) {
    WriteFixture();
    StartAndFindIndicator();
    OpenTheMainWindow();
    // The tab frame shows the chosen editor, and with it the tasks of its
    // project; its first tab bears the element's name.
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::TableCell, kEditorEntry));
    ASSERT_TRUE(WaitForPart(desktop, sandbox, PartRole::PageTab, kEditorEntry))
        << "the tab frame did not show the editor";
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::PageTab, QStringLiteral("To-do list")));

    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::TableCell, kFirstTask))
        << "the to-do list shows no first task";
    ClickTaskButton(kStartTask);
    AnswerYes(kStartQuestion, true);
    ASSERT_TRUE(PollUntil([&] { return TaskTimeShown(kFirstTask, kStartedColumn); }))
        << "the first task did not start";

    ClickTaskButton(kFinishTask);
    AnswerYes(kFinishQuestion, false);
    ASSERT_TRUE(PollUntil([&] { return TaskTimeShown(kFirstTask, kFinishedColumn); }))
        << "the first task did not finish";

    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::TableCell, kSecondTask))
        << "the to-do list shows no second task";
    ClickTaskButton(kStartTask);
    ASSERT_TRUE(PollUntil([&] { return TaskTimeShown(kSecondTask, kStartedColumn); }))
        << "the second task did not start";
    EXPECT_EQ(FindVisibleWindow(sandbox.ProcessId(), kStartQuestion), 0u)
        << "the silenced question was asked";
    CloseMainWindowAndEnd();

    EXPECT_TRUE(SectionHolds("Dialogs", "StartTask\\DefaultAnswer=6"));
    const auto project = SavedProject();
    const TPrjElement* website = project->FindByGUID(websiteGuid);
    ASSERT_NE(website, nullptr);
    ASSERT_EQ(website->Tasks.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TCommentElement* task = website->Tasks.Items(i);
        if (task->ActionItem == kFirstTask) EXPECT_TRUE(task->IsFinished()) << "first task";
        else EXPECT_TRUE(task->IsActive()) << "second task";
    }
}

}  // namespace
}  // namespace kairon

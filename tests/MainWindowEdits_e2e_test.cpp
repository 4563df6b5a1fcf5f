// Edits made in the real program's main window on a virtual display with a
// window manager, checked in the files the run saves: an application dragged
// onto another project through the drop panel keeps its records, and to-do
// tasks are started and finished in the tab frame, with the start question
// silenced on the way.
//
// Nothing outside the program can name its widgets, so the places clicked
// are points of the window at its default size (the sandbox keeps no
// placement), and every step waits for what the window then shows.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/KaironSandbox.h"
#include "tests/testing/MainWindowMenu.h"
#include "tests/testing/WindowPixel.h"

namespace kairon {
namespace {

constexpr int32_t kEditorElementID = 500;  // see tests/fixtures/tracking.elb.tsv
const QString kMainTitle = QString::fromLatin1(kMainWindowTitle);
const QString kStartQuestion = QStringLiteral("^Start the task now$");
const QString kFinishQuestion = QStringLiteral("^Finish the task now$");
const QString kFirstTask = QStringLiteral("Draft the site map");
const QString kSecondTask = QStringLiteral("Order the seeds");

// Points of the main window, from its top left.
constexpr QPoint kLookIn{165, 34};     // the "Look in:" chooser
constexpr int kDropPanelProbeX = 200;  // inside the drop panel's header and rows
constexpr int kListTextLeft = 26;      // the element list, right of the icons
constexpr int kListRowX = 50;          // on its rows' texts
constexpr int kListFirstRowY = 249;    // its rows are 18 high
constexpr QPoint kTodoTab{425, 109};   // "To-do list", after a project's tab
constexpr int kTaskFirstRowY = 222;    // the to-do rows are 14 high
constexpr int kTaskTitleX = 300;
constexpr int kTaskStartedX = 546;  // the left edges of "Started" and "Finished"
constexpr int kTaskFinishedX = 605;
constexpr QPoint kStartButton{444, 497};
constexpr QPoint kFinishButton{503, 497};
constexpr int kListRowHeight = 18;
constexpr int kTaskRowHeight = 14;

struct TRgb {
    int r, g, b;
};
TRgb Rgb(unsigned long pixel) {
    return {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
}
// The pale yellow of hint texts and of the drop panel's header.
bool IsHintYellow(unsigned long pixel) {
    const TRgb c = Rgb(pixel);
    return c.r > 240 && c.g > 240 && c.b < 235;
}
// The blue of a selected row.
bool IsSelectionBlue(unsigned long pixel) {
    const TRgb c = Rgb(pixel);
    return c.b > 150 && c.r < 100;
}
// Black text; a disabled control draws grey.
bool IsDarkText(unsigned long pixel) {
    const TRgb c = Rgb(pixel);
    return c.r < 110 && c.g < 110 && c.b < 110;
}

// Some pixel of the window's line Y between X0 and X1 is dark text.
bool TextOnLine(WindowId window, int x0, int x1, int y) {
    for (int x = x0; x < x1; ++x)
        if (IsDarkText(WindowPixel(window, x, y))) return true;
    return false;
}

// Some pixel of the window's line Y right of X0, up to X1, stands out from
// the pixel at X0: a text on a plain row, selected or not.
bool CellFilled(WindowId window, int x0, int x1, int y) {
    const TRgb background = Rgb(WindowPixel(window, x0, y));
    for (int x = x0 + 1; x < x1; ++x) {
        const TRgb c = Rgb(WindowPixel(window, x, y));
        if (std::abs(c.r - background.r) + std::abs(c.g - background.g) +
                std::abs(c.b - background.b) >
            200)
            return true;
    }
    return false;
}

bool PointAt(WindowId window, int x, int y) {
    return Xdotool({"mousemove", "--window", QString::number(window), "--sync", QString::number(x),
                    QString::number(y)});
}

class MainWindowEditsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.Prepare());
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

    // The element list's row Row shows no text any more.
    bool ListRowEmpty(int row) const {
        return !TextOnLine(window, kListTextLeft, 150, kListFirstRowY + row * kListRowHeight);
    }
    // The to-do list's row Row shows a time in the column at X.
    bool TaskTimeShown(int row, int x) const {
        return CellFilled(window, x, x + 40, kTaskFirstRowY + row * kTaskRowHeight);
    }
    bool ButtonEnabled(QPoint button) const {
        return TextOnLine(window, button.x() - 14, button.x() + 14, button.y());
    }

    // Double-clicks the element list's row Row and waits until the list
    // shows the chosen project's entries, which leave Emptied empty.
    void EnterListRow(int row, int emptied) {
        ASSERT_TRUE(PointAt(window, kListRowX, kListFirstRowY + row * kListRowHeight));
        ASSERT_TRUE(Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
        ASSERT_TRUE(PollUntil([&] { return ListRowEmpty(emptied); }))
            << "the list did not change to the project's entries";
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
    TestWindowProcess editor;  // its window is tracked as the fixture's application
    WindowId window = 0;  // the main window
    QUuid appGuid;
    QUuid gardenGuid;
    QUuid websiteGuid;
    const std::unique_ptr<TElementLibrary> library =
        std::make_unique<TElementLibrary>(QStringLiteral(KAIRON_FIXTURE_LIBRARY));
};

// The editor, tracked for a while in "Website", is dragged from the list
// over "Look in:" and dropped on "Garden" in the panel that shows there. The
// entry moves with its GUID, so its records still name it.
TEST_F(MainWindowEditsTest, AnApplicationDroppedOnAnotherProjectKeepsItsRecords) {
    WriteFixture();
    StartAndFindIndicator();
    ASSERT_TRUE(Activate(editor.Windows().at(0)));
    ASSERT_TRUE(TypeFor(2));
    window = OpenMainWindow(sandbox);
    ASSERT_NE(window, 0u) << "the main window did not open";
    ASSERT_TRUE(Activate(window));
    // Under the root: Website, Garden, Other apps; inside Website the editor.
    EnterListRow(0, 1);

    ASSERT_TRUE(PointAt(window, kListRowX, kListFirstRowY));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    // In steps, so the list sees a drag begin and the chooser sees it enter.
    for (int step = 1; step <= 10; ++step)
        ASSERT_TRUE(PointAt(window, kListRowX + (kLookIn.x() - kListRowX) * step / 10,
                            kListFirstRowY + (kLookIn.y() - kListFirstRowY) * step / 10));
    ASSERT_TRUE(PollUntil([&] {
        return IsHintYellow(WindowPixel(window, kDropPanelProbeX, kLookIn.y() - 4));
    })) << "the drop panel did not show";
    // Below its header the panel lists Root, Other apps, Garden, Website.
    int listTop = kLookIn.y() - 4;
    while (listTop < kLookIn.y() + 40 &&
           IsHintYellow(WindowPixel(window, kDropPanelProbeX, listTop)))
        ++listTop;
    const int gardenY = listTop + 1 + 2 * kListRowHeight + kListRowHeight / 2;
    ASSERT_TRUE(PointAt(window, kDropPanelProbeX - 10, gardenY - 3));
    ASSERT_TRUE(PointAt(window, kDropPanelProbeX, gardenY));
    ASSERT_TRUE(PollUntil([&] {
        return IsSelectionBlue(WindowPixel(window, kDropPanelProbeX + 30, gardenY));
    })) << "the panel did not take the drag over Garden";
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    ASSERT_TRUE(PollUntil([&] {
        return !IsHintYellow(WindowPixel(window, kDropPanelProbeX, kLookIn.y() - 4));
    })) << "the drop panel stayed";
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
    window = OpenMainWindow(sandbox);
    ASSERT_NE(window, 0u) << "the main window did not open";
    ASSERT_TRUE(Activate(window));
    ASSERT_TRUE(ClickInWindow(window, {kListRowX, kListFirstRowY}));  // Website
    ASSERT_TRUE(ClickInWindow(window, kTodoTab));
    const QPoint firstTask{kTaskTitleX, kTaskFirstRowY};
    const QPoint secondTask{kTaskTitleX, kTaskFirstRowY + kTaskRowHeight};
    ASSERT_TRUE(PollUntil([&] { return TextOnLine(window, 260, 360, secondTask.y()); }))
        << "the to-do list shows no second task";

    ASSERT_TRUE(ClickInWindow(window, firstTask));
    ASSERT_TRUE(PollUntil([&] { return ButtonEnabled(kStartButton); }));
    ASSERT_TRUE(ClickInWindow(window, kStartButton));
    AnswerYes(kStartQuestion, true);
    ASSERT_TRUE(PollUntil([&] { return TaskTimeShown(0, kTaskStartedX); }))
        << "the first task did not start";

    ASSERT_TRUE(PollUntil([&] { return ButtonEnabled(kFinishButton); }));
    ASSERT_TRUE(ClickInWindow(window, kFinishButton));
    AnswerYes(kFinishQuestion, false);
    ASSERT_TRUE(PollUntil([&] { return TaskTimeShown(0, kTaskFinishedX); }))
        << "the first task did not finish";

    ASSERT_TRUE(ClickInWindow(window, secondTask));
    ASSERT_TRUE(PollUntil([&] { return ButtonEnabled(kStartButton); }));
    ASSERT_TRUE(ClickInWindow(window, kStartButton));
    ASSERT_TRUE(PollUntil([&] { return TaskTimeShown(1, kTaskStartedX); }))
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

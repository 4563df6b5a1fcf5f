/*
 * Tests the reset commands and the task commands through TDataMod's actions, with host lambdas
 * that record questions and answer as scripted. The reset tests write settings in slash form,
 * trigger an action, then check which settings remain and what became visible or moved. The task
 * tests rebuild the current project's task list for each case and check the count, the active
 * task's state and the refresh requests.
 */
#include <QCoreApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "model/Project.h"
#include "model/Tasks.h"
#include "tracking/Variables.h"
#include "ui/controller/ResetCommands.h"
#include "ui/controller/TaskCommands.h"
#include "ui/kit/Forms.h"
#include "ui/kit/InfoPanel.h"
#include "ui/testing/IndicatorFixture.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

class ResetCommandsTest : public ::testing::Test {
protected:
    // YesNo also records the configuration mode at the moment of the question, which must be
    // inside the command's scope.
    TResetCommandsHost Host() {
        TResetCommandsHost host;
        host.YesNo = [this](const QString& text) {
            asked.push_back(text);
            modeWhileAsked = f.dataMod.ConfigMode();
            return answer;
        };
        host.ConfigMode = {[this] { f.dataMod.EnterConfigMode(); },
                           [this] { f.dataMod.LeaveConfigMode(); }};
        host.IndicatorExists = [this] { return indicatorExists; };
        host.PlaceIndicator = [this] {
            indicator.PlaceAtStoredPosition();
            indicator.ApplySettings();
        };
        return host;
    }
    // Turns "Dialogs/SomeQuestion/DefaultAnswer" into section "Dialogs\SomeQuestion" and name
    // "DefaultAnswer". Stored looks up the full slash form.
    void Store(const QString& key, const QString& value) {
        f.store.settings.WriteString(key.section('/', 0, -2).replace('/', '\\'),
                                     key.section('/', -1), value);
    }
    bool Stored(const QString& key) const { return f.store.settings.Values().contains(key); }

    QApplication& app = TestApplication();
    IndicatorFixture f;
    TfIndicator indicator{f.dataMod, f.store.conf, f.Host()};
    QStringList asked;
    bool answer = true;
    int modeWhileAsked = -1;
    bool indicatorExists = true;
};

TEST_F(ResetCommandsTest, ShowAllQuestionsForgetsTheSilencedAnswersOnYesOnly) {
    ProvideResetCommands(f.dataMod, f.store.conf, Host());
    Store("Dialogs/SomeQuestion/DefaultAnswer", "6");
    answer = false;
    f.dataMod.ShowAllQuest->trigger();
    EXPECT_EQ(
        asked,
        QStringList{"Do you want to enable all questions that you have previously disabled ?"});
    // The question is asked in configuration mode, and the mode is left again afterwards.
    EXPECT_EQ(modeWhileAsked, 1);
    EXPECT_TRUE(Stored("Dialogs/SomeQuestion/DefaultAnswer"));

    answer = true;
    f.dataMod.ShowAllQuest->trigger();
    EXPECT_FALSE(Stored("Dialogs/SomeQuestion/DefaultAnswer"));
    EXPECT_EQ(f.dataMod.ConfigMode(), 0);
}

TEST_F(ResetCommandsTest, ShowAllHintsShowsEveryClosedPanelAndTheReadMeAgainOnYes) {
    ProvideResetCommands(f.dataMod, f.store.conf, Host());
    Store("VexoHints/Closed/Visible", "0");
    Store("Parameters/ReadmeWindow/CloseWin", "1");
    KForm form;
    // The stored Visible value of 0 keeps this panel hidden from the start.
    TInfoPanel* panel = MakeHintPanel(&form, "Closed");
    ASSERT_TRUE(panel->isHidden());

    answer = false;
    f.dataMod.ShowAllHints->trigger();
    // Handles pending events before looking at the panels.
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, QStringList{
                         "Do you want to enable all Vexo Hints that you have previously closed ?"});
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(Stored("Parameters/ReadmeWindow/CloseWin"));

    answer = true;
    f.dataMod.ShowAllHints->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_FALSE(Stored("VexoHints/Closed/Visible"));
    EXPECT_FALSE(Stored("Parameters/ReadmeWindow/CloseWin"));
}

TEST_F(ResetCommandsTest, RestoreIndicatorPlacesItAtTheDefaultAlsoAfterNoPos) {
    ProvideResetCommands(f.dataMod, f.store.conf, Host());
    const bool kept = RestorePositions;
    RestorePositions = false;  // started with "-nopos"
    indicator.show();
    indicator.move(20, 300);
    f.store.conf.IndicatorX = 20;
    f.store.conf.IndicatorY = 300;
    f.store.conf.Save();
    const QPoint moved = indicator.pos();

    struct Case {
        const char* name;
        bool exists;
        const char* remembered;  // the stored answer to the question
        bool placed;
    };
    const Case cases[] = {
        {"No", true, "7", false},
        {"no indicator", false, "6", false},
        {"Yes", true, "6", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        indicatorExists = c.exists;
        // RestoreIndic asks under the key "true", so the stored answer decides without a dialog.
        // The cases show that "7" leaves the indicator and "6" places it.
        Store("Dialogs/true/DefaultAnswer", c.remembered);
        f.dataMod.RestoreIndic->trigger();
        if (!c.placed) {
            // With no indicator, the command returns before it looks at any answer.
            EXPECT_EQ(indicator.pos(), moved);
            continue;
        }
        // The default place, 250 pixels left of a 1280-pixel screen's edge
        // at y 50, docks to the right edge of the smaller test screen.
        EXPECT_EQ(indicator.y(), 50);
        EXPECT_GE(indicator.geometry().right(), indicator.screen()->geometry().right());
    }
    // Restored so that later tests see the start-up value.
    RestorePositions = kept;
}

class TaskCommandsTest : public ::testing::Test {
protected:
    // Every question is answered Yes, and the edit callback names the new task "Added" and accepts
    // it.
    TaskCommandsTest() {
        TTaskCommandsHost host;
        host.Project = [this] { return &f.tree.project; };
        host.Questions.Ask = [this](const QString&, const QString&, const QString& text, bool) {
            asked.push_back(text);
            return true;
        };
        host.Edit = [this](TPrjElement& project, TCommentElement& task) {
            edited = &project;
            task.ActionItem = "Added";
            return true;
        };
        host.RequestTodoRefresh = [this] { ++refreshes; };
        ProvideTaskCommands(f.dataMod, std::move(host));
    }
    // Finds a task of the website element by title, or returns null if there is none.
    TCommentElement* Task(const QString& title) const {
        for (int i = 0; i < f.website->Tasks.Count(); ++i)
            if (f.website->Tasks.Items(i)->ActionItem == title) return f.website->Tasks.Items(i);
        return nullptr;
    }

    QApplication& app = TestApplication();
    IndicatorFixture f;
    QStringList asked;
    TPrjElement* edited = nullptr;
    int refreshes = 0;
};

TEST_F(TaskCommandsTest, EachActsOnTheCurrentProjectsActiveTaskAndRefreshes) {
    const QString active = "Write the release notes";
    struct Case {
        QAction* action;
        bool gone;      // the task was deleted
        bool finished;  // the task is finished
        int count;      // tasks afterwards
    };
    const int before = f.website->Tasks.Count();
    const Case cases[] = {
        {f.dataMod.ActionCancelTasl, false, false, before},
        {f.dataMod.ActionFinishTask, false, true, before},
        {f.dataMod.ActionFinishUnsuccTask, false, true, before + 1},  // queued again
        {f.dataMod.ActionDeleteTask, true, false, before - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action->text().toStdString());
        // Each case starts from one active task with the title above and one inactive task.
        f.website->Tasks.Clear();
        f.AddTask(active, 2, true);
        f.AddTask("Other", 0, false);
        const int base = f.website->Tasks.Count();
        asked.clear();
        refreshes = 0;

        c.action->trigger();

        EXPECT_EQ(asked.size(), 1);
        EXPECT_EQ(refreshes, 1);
        // Compares the change from the base count, because each case rebuilds the list.
        EXPECT_EQ(f.website->Tasks.Count(), base + (c.count - before));
        TCommentElement* task = Task(active);
        if (c.gone) {
            EXPECT_EQ(task, nullptr);
            continue;
        }
        ASSERT_NE(task, nullptr);
        // After any command that keeps the task, it is no longer active.
        EXPECT_FALSE(task->IsActive());
        EXPECT_EQ(task->Finished != 0, c.finished);
    }
}

// With no active task, none of the four commands asks anything or changes the list, yet each one
// requests a refresh, so 4 in all.
TEST_F(TaskCommandsTest, WithoutAnActiveTaskNothingIsAskedButTheListRefreshes) {
    f.website->Tasks.Clear();
    f.AddTask("Idle", 0, false);
    for (QAction* action : {f.dataMod.ActionFinishTask, f.dataMod.ActionFinishUnsuccTask,
                            f.dataMod.ActionDeleteTask, f.dataMod.ActionCancelTasl})
        action->trigger();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(f.website->Tasks.Count(), 1);
    EXPECT_EQ(refreshes, 4);
}

TEST_F(TaskCommandsTest, AddEditsANewTaskOfTheCurrentProject) {
    const int before = f.website->Tasks.Count();
    f.dataMod.ActionAddTask->trigger();
    // The edit callback receives the current project's element, which is the fixture's website.
    EXPECT_EQ(edited, f.website);
    EXPECT_EQ(f.website->Tasks.Count(), before + 1);
    EXPECT_NE(Task("Added"), nullptr);
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace kairon

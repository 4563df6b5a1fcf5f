/*
 * Tests the to-do editor end to end with gtest. A polling User object acts on the dialog once it
 * becomes the active modal window, because Execute blocks in its own loop. The fixture builds a
 * tree with one project, "Website", and one task, a host with enter/leave counters and a scripted
 * question answer, and an in-memory settings store. Each test inspects the task and the counters
 * after Execute returns.
 */
#include "ui/dialogs/TodoEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "model/Tasks.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "ui/kit/InfoPanel.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// The tests depend on the object names set in the editor's constructor; renaming a widget there
// breaks the lookup here.
template <typename T>
T* Find(QWidget* editor, const char* name) {
    return editor->findChild<T*>(QString::fromLatin1(name));
}

// Runs Step on the editor once it shows; a window still open at the
// deadline is closed and fails the test.
class User : public QObject {
public:
    // The timer polls every 5 ms because Execute blocks the test. The step runs at most once,
    // guarded by done_. After the deadline, a modal window still open is closed and the test fails
    // instead of hanging.
    explicit User(std::function<void(TfComment&)> step) : step_(std::move(step)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (deadline_.hasExpired() && QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a window stayed open";
                QApplication::activeModalWidget()->close();
            }
            auto* editor = qobject_cast<TfComment*>(QApplication::activeModalWidget());
            if (editor == nullptr || done_) return;
            done_ = true;
            step_(*editor);
        });
        timer_.start(5);
    }

private:
    std::function<void(TfComment&)> step_;
    bool done_ = false;
    QTimer timer_;
    QDeadlineTimer deadline_{kPollDeadline};
};

// These click the real buttons, so the calls pass through done() as a user's click would.
void Ok(TfComment& editor) { Find<QPushButton>(&editor, "Ok")->click(); }
void Cancel(TfComment& editor) { Find<QPushButton>(&editor, "Cancel")->click(); }

class TodoEditorTest : public ::testing::Test {
protected:
    TodoEditorTest() {
        TestApplication();
        project = tree.Add(kProjectElementID, tree.root, "Website");
        task = project->Tasks.Add();
        task->ActionItem = "Fix the login form";
    }

    // Project reads projectOpen on every call, so a step can close the project in the middle of
    // the loop. Ask records each key and returns answerYes.
    TTodoEditorHost Host() {
        TTodoEditorHost host;
        host.Project = [this] { return projectOpen ? &tree.project : nullptr; };
        host.ConfigMode = {[this] { ++entered; }, [this] { ++left; }};
        host.Questions.Ask = [this](const QString& key, const QString&, const QString&, bool) {
            askedKeys.push_back(key);
            return answerYes;
        };
        return host;
    }
    // The User is built before Execute, so its timer is already running when the modal loop
    // starts; it is destroyed on return, which stops the polling.
    bool Edit(const std::function<void(TfComment&)>& step) {
        User user(step);
        TfComment editor(Host());
        return editor.Execute(*task, *project);
    }

    // The fake store must be declared before the scope that installs it; members are destroyed in
    // reverse, so the scope goes first.
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    TestTree tree;
    TPrjElement* project;
    TCommentElement* task;
    bool projectOpen = true;
    bool answerYes = true;
    std::vector<QString> askedKeys;
    int entered = 0;
    int left = 0;
};

TEST(TodoCategories, OncePerSpellingSortedWithoutCase) {
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "Website");
    for (const char* category : {"Work", "", "work", "Home", "WORK", "garden"})
        project->Tasks.Add()->Category = category;
    // The empty category is dropped, the three spellings of work collapse to the first, "Work",
    // and the sort ignores case: garden < Home < Work.
    EXPECT_EQ(TodoCategories(project->Tasks), QStringList({"garden", "Home", "Work"}));
}

TEST_F(TodoEditorTest, LoadsTheTaskAndSavesItOnOk) {
    task->TaskType = kTaskTypePublic;
    task->Priority = 3;
    task->Category = "Web";
    // The printf and Qt placeholders and markup check that texts pass through unformatted in both
    // directions.
    task->Description = "Line 1\nLine 2 with 50%s %1 <b>";
    task->Success = false;
    project->Tasks.Add()->Category = "Admin";
    QString caption, started, category, type, priority;
    QStringList categories;
    EXPECT_TRUE(Edit([&](TfComment& editor) {
        caption = editor.windowTitle();
        started = Find<QLineEdit>(&editor, "strt")->text();
        auto* cat = Find<QComboBox>(&editor, "cat");
        category = cat->currentText();
        for (int i = 0; i < cat->count(); ++i) categories << cat->itemText(i);
        type = Find<QComboBox>(&editor, "tasktp")->currentText();
        priority = Find<QComboBox>(&editor, "prior")->currentText();
        EXPECT_FALSE(Find<QCheckBox>(&editor, "cSucc")->isChecked());
        Find<QComboBox>(&editor, "cat")->setCurrentText("Admin");
        Find<QPlainTextEdit>(&editor, "actit")->setPlainText("Fix 50%s\nthe %1 <b>form");
        Ok(editor);
    }));
    EXPECT_EQ(caption, "Todo task - [Website]");
    EXPECT_EQ(started, "") << "a task not started shows no start";
    EXPECT_EQ(category, "Web");
    // The second task contributes "Admin", so the list shows categories from the whole project,
    // sorted.
    EXPECT_EQ(categories, QStringList({"Admin", "Web"}));
    EXPECT_EQ(type, "Public");
    // Priority 3 is shown as index 3, "4 - High".
    EXPECT_EQ(priority, "4 - High");
    EXPECT_EQ(task->Category, "Admin");
    EXPECT_EQ(task->ActionItem, "Fix 50%s\nthe %1 <b>form");
    EXPECT_EQ(task->Description, "Line 1\nLine 2 with 50%s %1 <b>");
    EXPECT_EQ(task->TaskType, kTaskTypePublic);
    EXPECT_EQ(task->Priority, 3);
    EXPECT_FALSE(task->Success);
    EXPECT_FALSE(task->IsActive());
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
    // The placement entry proves that done() saved the window's place on Ok.
    EXPECT_TRUE(settings.Contains("Forms\\fComment", "NormPos")) << "the place was not kept";
}

// Cancel leaves everything but a priority outside 0..4, which loading
// already reset to 0 ("1 - Lowest").
TEST_F(TodoEditorTest, CancelChangesNothingButABadPriority) {
    // Priority 7 is out of range; starting the task makes the start field non-empty.
    task->Priority = 7;
    task->Category = "Web";
    task->Start();
    QString priority, started;
    EXPECT_FALSE(Edit([&](TfComment& editor) {
        priority = Find<QComboBox>(&editor, "prior")->currentText();
        started = Find<QLineEdit>(&editor, "strt")->text();
        Find<QComboBox>(&editor, "cat")->setCurrentText("Home");
        Find<QComboBox>(&editor, "prior")->setCurrentIndex(4);
        Find<QComboBox>(&editor, "tasktp")->setCurrentIndex(1);
        Cancel(editor);
    }));
    EXPECT_EQ(priority, "1 - Lowest");
    // A started task shows its start time.
    EXPECT_FALSE(started.isEmpty());
    EXPECT_EQ(task->Priority, 0);
    EXPECT_EQ(task->Category, "Web");
    EXPECT_EQ(task->TaskType, kTaskTypeNormal);
    EXPECT_EQ(left, 1);
}

// The hint is a panel like every other form's: the switch for all hints
// reaches it while the editor is open.
TEST_F(TodoEditorTest, TheHintFollowsTheSwitchForAllHints) {
    bool shownFirst = false;
    bool hiddenBySwitch = false;
    Edit([&](TfComment& editor) {
        auto* panel = Find<TInfoPanel>(&editor, "CommentEditInfo");
        // The name and hint are checked before acting, so a missing panel fails the expectations
        // instead of crashing.
        if (panel != nullptr && panel->Hint() == "CommentEditInfo") {
            shownFirst = panel->isVisible();
            HideAllHints();
            hiddenBySwitch = PollUntil([&] { return panel->isHidden(); });
        }
        Cancel(editor);
    });
    EXPECT_TRUE(shownFirst);
    EXPECT_TRUE(hiddenBySwitch);
    ShowAllHints();
}

TEST_F(TodoEditorTest, EscapeCancels) {
    EXPECT_FALSE(Edit([](TfComment& editor) {
        Find<QComboBox>(&editor, "cat")->setCurrentText("Home");
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape on the dialog reaches reject(), which cancels; the fixture's task had no
        // category, so it stays empty.
        QApplication::sendEvent(&editor, &esc);
    }));
    EXPECT_EQ(task->Category, "");
}

TEST_F(TodoEditorTest, EnterInTheActionItemPressesOk) {
    EXPECT_TRUE(Edit([](TfComment& editor) {
        auto* actit = Find<QPlainTextEdit>(&editor, "actit");
        actit->setPlainText("Fix the form");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The Return goes to the action item itself, where the editor's filter turns it into Ok.
        QApplication::sendEvent(actit, &enter);
    }));
    EXPECT_EQ(task->ActionItem, "Fix the form");
}

TEST_F(TodoEditorTest, StartAtOnceIsOfferedOnlyForATaskNotStarted) {
    struct Case {
        const char* name;
        bool start;
        bool finish;
        bool enabled;
    };
    for (const Case& c : {Case{"new", false, false, true}, Case{"active", true, false, false},
                          Case{"finished", true, true, false}}) {
        task->Cancel();
        if (c.start) task->Start();
        if (c.finish) task->Finish();
        // This starts at the opposite of the expected value, so a step that never runs fails the
        // check.
        bool enabled = !c.enabled;
        Edit([&](TfComment& editor) {
            enabled = Find<QCheckBox>(&editor, "c1")->isEnabled();
            Cancel(editor);
        });
        EXPECT_EQ(enabled, c.enabled) << c.name;
    }
}

// With another task active, starting at once asks SelChangeComment; Yes
// finishes the other and starts this one, No leaves both as they were but
// keeps the edits.
TEST_F(TodoEditorTest, StartAtOnceFinishesTheActiveTaskAfterTheQuestion) {
    for (const bool yes : {false, true}) {
        TCommentElement* other = project->Tasks.Add();
        other->Start();
        answerYes = yes;
        askedKeys.clear();
        EXPECT_TRUE(Edit([](TfComment& editor) {
            Find<QComboBox>(&editor, "cat")->setCurrentText("Web");
            Find<QCheckBox>(&editor, "c1")->setChecked(true);
            Ok(editor);
        }));
        // The question is asked exactly once in both rounds; only the answer differs.
        EXPECT_EQ(askedKeys, std::vector<QString>{"SelChangeComment"});
        EXPECT_EQ(task->Category, "Web");
        EXPECT_EQ(task->IsActive(), yes);
        EXPECT_EQ(other->IsFinished(), yes);
        EXPECT_EQ(other->IsActive(), !yes);
        other->Finish();  // the next round's other task is the only active one
    }
}

// The project closed while the editor was open: nothing is written.
TEST_F(TodoEditorTest, AProjectGoneDuringTheLoopWritesNothing) {
    EXPECT_FALSE(Edit([this](TfComment& editor) {
        Find<QComboBox>(&editor, "cat")->setCurrentText("Web");
        Find<QCheckBox>(&editor, "c1")->setChecked(true);
        // The project disappears after the edits but before Ok, so Execute's lookup by GUID finds
        // nothing.
        projectOpen = false;
        Ok(editor);
    }));
    EXPECT_EQ(task->Category, "");
    EXPECT_FALSE(task->IsActive());
    EXPECT_TRUE(askedKeys.empty());
    // The config-mode scope still closes when nothing is written.
    EXPECT_EQ(left, 1);
}

}  // namespace
}  // namespace kairon

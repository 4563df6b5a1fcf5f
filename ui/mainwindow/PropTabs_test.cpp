/*
 * Exercises TfrPropTabs headlessly through its public calls and the object names of its child
 * widgets. Each test builds the frame with Make, which wires the host so that quick-info jobs,
 * question keys and move targets are recorded or chosen by the test's fields. Settle waits out the
 * settling timer and the deferred refreshes before any check. Settings are read when the frame is
 * made and written when it is destroyed, so the tests that cover them create frames in nested
 * scopes.
 */
#include "ui/mainwindow/PropTabs.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/RegistryValues.h"
#include "base/testing/RecordingUserMessages.h"
#include "model/PrjElement.h"
#include "model/Tasks.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/settings/SettingsError.h"
#include "platform/settings/SettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "ui/mainwindow/PropPage.h"
#include "ui/mainwindow/QuickInfo.h"
#include "ui/mainwindow/TodoSort.h"
#include "ui/testing/PointerClicks.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

// The settings section that the frame reads ActivePage and SortToDoBy from, which the tests write
// to directly.
const QString kSection = QStringLiteral("Parameters\\MainWindow");

class PropTabsTest : public ::testing::Test {
protected:
    // The tree holds project "P" with the association "a1", and a second project "Q" beside it
    // under the root; quick info is on unless a test turns it off before Make.
    PropTabsTest() {
        TestApplication();
        store.conf.ShowQuickInfo = true;
        project = tree.Add(kProjectElementID, tree.root, "P");
        app = tree.Add(kTestSimpleAppID, project, "a1");
        other = tree.Add(kProjectElementID, tree.root, "Q");
    }

    // The frame has no parent and belongs to the unique_ptr, so leaving a scope runs its
    // destructor, which writes the settings.
    std::unique_ptr<TfrPropTabs> Make() {
        TPropTabsHost host;
        host.Project = [this] { return &tree.project; };
        host.StartQuickInfo = [this](const QUuid& element) { jobs.push_back(element); };
        host.ConfigMode = [this] { return configMode; };
        // Every question records its key, runs beforeAnswer when one is set (so a test can change
        // the tree while the question is open), and then returns answer; the last argument is
        // ignored.
        host.Questions.Ask = [this](const QString& key, const QString&, const QString&, bool) {
            asked.push_back(key);
            if (beforeAnswer) beforeAnswer();
            return answer;
        };
        host.ChooseTaskTarget = [this](const TPrjElement&) { return moveTarget; };
        return std::make_unique<TfrPropTabs>(store.conf, std::move(host));
    }

    // Shows Element and waits for the tick and the refreshes it queues.
    void Settle(TfrPropTabs& tabs, TPrjElement* element) {
        tabs.ShowElement(element->GUID);
        ASSERT_TRUE(PollUntil([&] { return tabs.CurrentElement() == element->GUID; }));
        ASSERT_TRUE(PollUntil([&] { return tabs.PropertyPage()->Element() == element->GUID; }));
    }

    TCommentElement* AddTask(TPrjElement* owner, const QString& item, int priority,
                             const QString& category = {}) {
        TCommentElement* task = owner->Tasks.Add();
        task->ActionItem = item;
        task->Priority = priority;
        task->Category = category;
        return task;
    }

    // These helpers find widgets and actions by the frame's object names ("CLV", the task action
    // names), so the tests depend on those names staying as they are.
    static QTreeWidget* Tasks(TfrPropTabs& tabs) { return tabs.findChild<QTreeWidget*>("CLV"); }
    static QStringList Column(TfrPropTabs& tabs, int column) {
        QStringList texts;
        QTreeWidget* list = Tasks(tabs);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }
    // A row is matched through the task GUID stored under Qt::UserRole in column 0; when no row
    // matches, the selection stays as it was.
    static void Select(TfrPropTabs& tabs, const TCommentElement* task) {
        QTreeWidget* list = Tasks(tabs);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toUuid() == task->GUID)
                list->setCurrentItem(list->topLevelItem(i));
    }
    static QAction* Action(TfrPropTabs& tabs, const char* name) {
        return tabs.findChild<QAction*>(QString::fromLatin1(name));
    }
    static bool TodoAvailable(TfrPropTabs& tabs) {
        auto* stack = tabs.findChild<QStackedWidget*>("TodoSheet");
        return stack->currentWidget()->objectName() == "TodoPan";
    }

    TestConfStore store;
    TestTree tree;
    TPrjElement* project;
    TPrjElement* app;
    TPrjElement* other;
    std::vector<QUuid> jobs;
    std::vector<QString> asked;
    bool answer = true;
    std::function<void()> beforeAnswer;
    TPrjElement* moveTarget = nullptr;
    int configMode = 1;
};

// Five choices made without a pause all fall inside one settling window, so CurrentElement stays
// null until the tick; afterwards only the last choice is shown, exactly one job was asked for,
// and the timer is no longer running.
TEST_F(PropTabsTest, QuickChoicesSettleIntoOneRefreshAndOneJobForTheLast) {
    auto tabs = Make();
    for (TPrjElement* element : {project, app, other, project, app})
        tabs->ShowElement(element->GUID);
    EXPECT_TRUE(tabs->CurrentElement().isNull());

    ASSERT_TRUE(PollUntil([&] { return tabs->PropertyPage()->Element() == app->GUID; }));
    EXPECT_EQ(tabs->CurrentElement(), app->GUID);
    EXPECT_EQ(jobs, std::vector<QUuid>{app->GUID});
    EXPECT_FALSE(tabs->findChild<QTimer*>("TabTimer")->isActive());
    EXPECT_EQ(tabs->Pages()->tabText(0), "a1");
}

TEST_F(PropTabsTest, NamesShowVerbatim) {
    // The name mixes printf and QString::arg markers, HTML and an ampersand; the tab doubles the
    // ampersand so that it is not read as a shortcut, and the rules label is plain text, so the
    // markup shows as typed.
    const QString name = QStringLiteral("%s %1 <b>R&D</b>");
    app->Caption = name;
    auto tabs = Make();
    Settle(*tabs, app);
    EXPECT_EQ(tabs->Pages()->tabText(0), "%s %1 <b>R&&D</b>");
    auto* rules = tabs->findChild<QLabel*>("prl3");
    EXPECT_EQ(rules->textFormat(), Qt::PlainText);
    EXPECT_EQ(rules->text(), QStringLiteral("The rules of activation of association \"%1\" located "
                                            "in project \"P\".")
                                 .arg(name));
}

// With nothing shown there is no to-do list, and the root gets none either, because it has no
// project whose tasks could be listed.
TEST_F(PropTabsTest, RootOrNothingShownHasNoTodoList) {
    auto tabs = Make();
    EXPECT_FALSE(TodoAvailable(*tabs));
    Settle(*tabs, app);
    ASSERT_TRUE(PollUntil([&] { return TodoAvailable(*tabs); }));
    Settle(*tabs, tree.root);
    EXPECT_TRUE(PollUntil([&] { return !TodoAvailable(*tabs); }));
}

// With ShowQuickInfo off before the frame is made, tab 1 is hidden and showing an element asks for
// no job.
TEST_F(PropTabsTest, WithoutQuickInfoItsTabIsHiddenAndNoJobRuns) {
    store.conf.ShowQuickInfo = false;
    auto tabs = Make();
    Settle(*tabs, app);
    EXPECT_TRUE(PollUntil([&] { return !tabs->Pages()->isTabVisible(1); }));
    EXPECT_TRUE(jobs.empty());
}

// An element deleted right after the frame let go of it must never be
// shown: the pending choice goes with it.
TEST_F(PropTabsTest, AClearedChoiceIsNotTakenOverAfterTheElementIsDeleted) {
    // The choice of app is still pending when Clear runs, and app is deleted before the timer
    // would fire; waiting 50 ms beyond the settling time proves that the tick finds nothing to
    // take over.
    auto tabs = Make();
    Settle(*tabs, project);
    tabs->ShowElement(app->GUID);
    tabs->Clear();
    tree.project.DeleteElement(app);
    QTimer wait;
    wait.start(TfrPropTabs::kSettleMs + 50);
    bool waited = false;
    QObject::connect(&wait, &QTimer::timeout, [&] { waited = true; });
    ASSERT_TRUE(PollUntil([&] { return waited; }));
    EXPECT_TRUE(tabs->CurrentElement().isNull());
    EXPECT_TRUE(tabs->PageElement().isNull());
    EXPECT_EQ(tabs->Pages()->tabText(0), "Properties");
    EXPECT_EQ(Tasks(*tabs)->topLevelItemCount(), 0);
}

// Apply changes the caption in the tree and shows it on the tab and in the prl3 text without any
// poll, so no refresh is deferred.
TEST_F(PropTabsTest, ApplyShowsTheNewNameOnTheTabAndThePageAtOnce) {
    store.conf.DumbMode = false;
    auto tabs = Make();
    tabs->show();
    Settle(*tabs, app);
    tabs->findChild<QLineEdit*>("pre1")->setText("Notes");
    auto* apply = tabs->findChild<QPushButton*>("btApply");
    ASSERT_TRUE(PollUntil([&] { return apply->isEnabled(); }));

    LeftClick(*apply, apply->rect().center());

    EXPECT_EQ(app->Caption, "Notes");
    EXPECT_EQ(tabs->Pages()->tabText(0), "Notes");
    EXPECT_TRUE(tabs->findChild<QLabel*>("prl3")->text().contains("association \"Notes\""));
}

TEST_F(PropTabsTest, WithNothingShownApplyAndDiscardAreDisabled) {
    // answer is false, so the save question that Clear asks about the edited name comes back No;
    // afterwards Apply and Discard are disabled again, as they were before anything was shown.
    answer = false;
    auto tabs = Make();
    auto* apply = tabs->findChild<QPushButton*>("btApply");
    auto* discard = tabs->findChild<QPushButton*>("btDiscard");
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(discard->isEnabled());

    Settle(*tabs, app);
    tabs->findChild<QLineEdit*>("pre1")->setText("Notes");
    ASSERT_TRUE(PollUntil([&] { return apply->isEnabled() && discard->isEnabled(); }));
    tabs->Clear();
    EXPECT_TRUE(PollUntil([&] { return !apply->isEnabled() && !discard->isEnabled(); }));
}

// A move keeps the element with its identity under another project, with
// its figures asked again; a merge deletes it.
TEST_F(PropTabsTest, AfterAMoveTheSheetsShowTheNewPlaceAndAfterAMergeNothing) {
    store.conf.DumbMode = false;
    AddTask(other, "Order paper", 1);
    auto tabs = Make();
    Settle(*tabs, app);
    ASSERT_EQ(Tasks(*tabs)->topLevelItemCount(), 0);
    jobs.clear();

    // After the move, ElementsChanged asks for the job again and shows the new project in prl3 at
    // once; only the to-do list of Q arrives through a deferred refresh, so only it is polled.
    tree.project.SetParentLocked(app, other);
    tabs->ElementsChanged();
    EXPECT_EQ(jobs, std::vector<QUuid>{app->GUID});
    EXPECT_EQ(tabs->Pages()->tabText(0), "a1");
    EXPECT_TRUE(tabs->findChild<QLabel*>("prl3")->text().endsWith("in project \"Q\"."));
    EXPECT_TRUE(PollUntil([&] { return Column(*tabs, 1) == QStringList{"Order paper"}; }));

    // After the deletion the GUID no longer resolves, so the sheets act as if no element were
    // shown and the "not selected" panel appears.
    tree.project.DeleteElement(app);
    tabs->ElementsChanged();
    EXPECT_EQ(tabs->Pages()->tabText(0), "Properties");
    EXPECT_TRUE(tabs->PageElement().isNull());
    EXPECT_FALSE(tabs->findChild<QLabel*>("NotSelectedPanel")->isHidden());
    EXPECT_EQ(Tasks(*tabs)->topLevelItemCount(), 0);
}

TEST_F(PropTabsTest, TheListOpensHighestPriorityFirstAndHeaderClicksResort) {
    // Stored 0..4, shown one higher.
    AddTask(project, "one", 0, "b");
    AddTask(project, "four", 3, "Z");
    AddTask(project, "three", 2, "a");
    AddTask(project, "five", 4, "y");
    auto tabs = Make();
    Settle(*tabs, app);
    ASSERT_TRUE(PollUntil([&] { return Tasks(*tabs)->topLevelItemCount() == 4; }));
    EXPECT_EQ(Column(*tabs, 2), (QStringList{"5", "4", "3", "1"}));

    QHeaderView* header = Tasks(*tabs)->header();
    // A second click on the same header flips the order. The category column sorts without regard
    // to case, descending here: "Z" comes before "y", which a case-sensitive descending order
    // would put first.
    emit header->sectionClicked(2);
    EXPECT_EQ(Column(*tabs, 2), (QStringList{"1", "3", "4", "5"}));
    emit header->sectionClicked(2);
    EXPECT_EQ(Column(*tabs, 2), (QStringList{"5", "4", "3", "1"}));
    emit header->sectionClicked(3);
    EXPECT_EQ(Column(*tabs, 3), (QStringList{"Z", "y", "b", "a"}));
}

// Sort code 9 is not one the frame knows, so the tasks stay in the order they were added.
TEST_F(PropTabsTest, AHandWrittenUnknownSortCodeKeepsListOrder) {
    WriteRegistryValue(kProgramKeyPath, kSection, 9, "SortToDoBy");
    AddTask(project, "one", 0);
    AddTask(project, "five", 4);
    AddTask(project, "three", 2);
    auto tabs = Make();
    Settle(*tabs, project);
    ASSERT_TRUE(PollUntil([&] { return Tasks(*tabs)->topLevelItemCount() == 3; }));
    EXPECT_EQ(Column(*tabs, 1), (QStringList{"one", "five", "three"}));
}

// The inner frame changes the page and the order, and its destructor stores them; the new frame
// reads page 2 back, and the click on header 3 is stored as sort code 4.
TEST_F(PropTabsTest, PageAndSortOrderSurviveRecreatingTheFrame) {
    {
        auto tabs = Make();
        tabs->Pages()->setCurrentIndex(2);
        emit Tasks(*tabs)->header()->sectionClicked(3);
    }
    auto tabs = Make();
    EXPECT_EQ(tabs->Pages()->currentIndex(), 2);
    EXPECT_EQ(tabs->SortCode(), 4);
}

// Reads what the test's store holds; every write fails, as on a full disk.
class UnwritableSettings final : public ISettingsStore {
public:
    explicit UnwritableSettings(const ISettingsStore& readable) : readable_(readable) {}
    std::optional<QVariant> Read(const QString& section, const QString& name) const override {
        return readable_.Read(section, name);
    }
    bool Contains(const QString& section, const QString& name) const override {
        return readable_.Contains(section, name);
    }
    void WriteString(const QString&, const QString&, const QString&) override { Fail(); }
    void WriteBytes(const QString&, const QString&, const QByteArray&) override { Fail(); }
    void RemoveSection(const QString&) override { Fail(); }

private:
    [[noreturn]] static void Fail() { throw SettingsError("No space left on device"); }
    const ISettingsStore& readable_;
};

// The first frame reads the real store and is destroyed with the failing one in place; because
// nothing changed, nothing is written and no message appears. The second frame is made with the
// failing store, which still passes reads through; changing the page makes its destructor write,
// and the SettingsError becomes exactly one error message quoting the store's text.
TEST_F(PropTabsTest, ClosingWritesOnlyChangedSettingsAndTellsAFailedWrite) {
    RecordingUserMessages messages;
    UnwritableSettings unwritable(store.settings);
    {
        auto tabs = Make();
        SetSettingsStore(&unwritable);
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << "nothing changed, so nothing is written";
    {
        auto tabs = Make();
        tabs->Pages()->setCurrentIndex(2);
    }
    SetSettingsStore(&store.settings);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.messages[0].text.contains("No space left on device"));
}

// An out-of-range page (7), a negative one, one that is not a number, and page 1 while the
// quick-info tab is hidden all open page 0; a sort code that is not a number gives
// kDefaultTodoSort.
TEST_F(PropTabsTest, BadStoredSettingsOpenTheFirstPageAndTheDefaultOrder) {
    const struct {
        const char* page;
        bool quickInfo;
    } cases[] = {{"7", true}, {"-1", true}, {"x", true}, {"1", false}};
    for (const auto& c : cases) {
        store.conf.ShowQuickInfo = c.quickInfo;
        WriteRegistryValue(kProgramKeyPath, kSection, QString(c.page), "ActivePage");
        WriteRegistryValue(kProgramKeyPath, kSection, QStringLiteral("x"), "SortToDoBy");
        auto tabs = Make();
        EXPECT_EQ(tabs->Pages()->currentIndex(), 0) << c.page;
        EXPECT_EQ(tabs->SortCode(), kDefaultTodoSort) << c.page;
    }
}

// The tab inside the item is shown as a space in the list, while the moved task keeps the stored
// text, its GUID and every field; once the task has left P, the list of the shown element's
// project becomes empty.
TEST_F(PropTabsTest, MovingATaskCopiesEveryStoredFieldAndItsIdentity) {
    TCommentElement* task = AddTask(project, "write\treport", 4, "Work");
    task->Description = "long text";
    task->TaskType = kTaskTypePublic;
    task->Started = 45000.25;
    task->Finished = 45001.5;
    task->Success = false;
    const QUuid guid = task->GUID;
    moveTarget = other;
    auto tabs = Make();
    Settle(*tabs, app);
    ASSERT_TRUE(PollUntil([&] { return Tasks(*tabs)->topLevelItemCount() == 1; }));
    EXPECT_EQ(Column(*tabs, 1), QStringList{"write report"});
    Select(*tabs, task);
    ASSERT_TRUE(PollUntil([&] { return Action(*tabs, "TaskMove")->isEnabled(); }));

    Action(*tabs, "TaskMove")->trigger();

    EXPECT_EQ(project->Tasks.Count(), 0);
    ASSERT_EQ(other->Tasks.Count(), 1);
    const TCommentElement* moved = other->Tasks.Items(0);
    EXPECT_EQ(moved->GUID, guid);
    EXPECT_EQ(moved->ActionItem, "write\treport");
    EXPECT_EQ(moved->Description, "long text");
    EXPECT_EQ(moved->Category, "Work");
    EXPECT_EQ(moved->Priority, 4);
    EXPECT_EQ(moved->TaskType, kTaskTypePublic);
    EXPECT_DOUBLE_EQ(moved->Started, 45000.25);
    EXPECT_DOUBLE_EQ(moved->Finished, 45001.5);
    EXPECT_FALSE(moved->Success);
    EXPECT_TRUE(PollUntil([&] { return Tasks(*tabs)->topLevelItemCount() == 0; }));
}

// The moved task is active and the target already has an active task, so one SelChangeComment
// question is asked. With Yes, "First" arrives as the target's only active task; with No, the move
// does not happen at all and "Z1" stays active.
TEST_F(PropTabsTest, MovingAnActiveTaskLeavesOneActiveTaskInTheTarget) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        project->Tasks.Clear();
        other->Tasks.Clear();
        TCommentElement* task = AddTask(project, "First", 2);
        task->Start();
        const QUuid guid = task->GUID;
        AddTask(other, "Z1", 2)->Start();
        moveTarget = other;
        answer = yes;
        asked.clear();
        auto tabs = Make();
        Settle(*tabs, project);
        ASSERT_TRUE(PollUntil([&] { return Tasks(*tabs)->topLevelItemCount() == 1; }));
        Select(*tabs, task);
        ASSERT_TRUE(PollUntil([&] { return Action(*tabs, "TaskMove")->isEnabled(); }));

        Action(*tabs, "TaskMove")->trigger();

        EXPECT_EQ(asked, std::vector<QString>{"SelChangeComment"});
        ASSERT_NE(other->Tasks.GetActiveTask(), nullptr);
        int active = 0;
        for (int i = 0; i < other->Tasks.Count(); ++i)
            if (other->Tasks.Items(i)->IsActive()) ++active;
        EXPECT_EQ(active, 1);
        EXPECT_EQ(other->Tasks.GetActiveTask()->ActionItem, yes ? "First" : "Z1");
        EXPECT_EQ(project->Tasks.HasTask(guid), !yes);
    }
}

// Choosing the task's own project as the target leaves the task list as it was.
TEST_F(PropTabsTest, MovingIntoTheTasksOwnProjectChangesNothing) {
    AddTask(project, "stay", 2);
    moveTarget = project;
    auto tabs = Make();
    Settle(*tabs, project);
    ASSERT_TRUE(PollUntil([&] { return Tasks(*tabs)->topLevelItemCount() == 1; }));
    Select(*tabs, project->Tasks.Items(0));
    Action(*tabs, "TaskMove")->trigger();
    EXPECT_EQ(project->Tasks.Count(), 1);
}

// Each action is enabled only in its state: Start for a task that has not started, Finish for an
// active one, Cancel for a finished one. Cancel answered No leaves the times alone, while Yes sets
// both to 0; every action asks its own key, and the task stays selected throughout.
TEST_F(PropTabsTest, TaskActionsAskTheirQuestionAndSetTheTimes) {
    TCommentElement* task = AddTask(project, "%1 <b>x</b>", 2);
    const QUuid guid = task->GUID;
    auto tabs = Make();
    Settle(*tabs, app);
    ASSERT_TRUE(PollUntil([&] { return Tasks(*tabs)->topLevelItemCount() == 1; }));
    Select(*tabs, task);
    ASSERT_TRUE(PollUntil([&] { return Action(*tabs, "TaskStart")->isEnabled(); }));
    EXPECT_FALSE(Action(*tabs, "TaskFinish")->isEnabled());
    EXPECT_FALSE(Action(*tabs, "TaskCancel")->isEnabled());

    Action(*tabs, "TaskStart")->trigger();
    EXPECT_TRUE(task->IsActive());
    ASSERT_TRUE(PollUntil([&] { return Action(*tabs, "TaskFinish")->isEnabled(); }));
    EXPECT_FALSE(Action(*tabs, "TaskStart")->isEnabled());
    Action(*tabs, "TaskFinish")->trigger();
    EXPECT_TRUE(task->IsFinished());
    ASSERT_TRUE(PollUntil([&] { return Action(*tabs, "TaskCancel")->isEnabled(); }));
    answer = false;
    Action(*tabs, "TaskCancel")->trigger();
    EXPECT_TRUE(task->IsFinished());
    answer = true;
    Action(*tabs, "TaskCancel")->trigger();
    EXPECT_EQ(task->Started, 0);
    EXPECT_EQ(task->Finished, 0);
    EXPECT_EQ(asked, (std::vector<QString>{"StartTask", "FinishTask", "CancelTask", "CancelTask"}));
    EXPECT_EQ(tabs->SelectedTask(), guid);
}

// A "Start!" enabled a moment ago must not make a second active task: the
// other task may have started while the question was open.
TEST_F(PropTabsTest, AStaleStartDoesNothingOnceAnotherTaskBecameActive) {
    TCommentElement* first = AddTask(project, "first", 2);
    TCommentElement* second = AddTask(project, "second", 2);
    auto tabs = Make();
    Settle(*tabs, project);
    ASSERT_TRUE(PollUntil([&] { return Tasks(*tabs)->topLevelItemCount() == 2; }));
    Select(*tabs, second);
    ASSERT_TRUE(PollUntil([&] { return Action(*tabs, "TaskStart")->isEnabled(); }));

    second->Start();  // before the action runs
    Select(*tabs, first);
    Action(*tabs, "TaskStart")->trigger();
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(asked.empty());

    second->Cancel();
    beforeAnswer = [&] { second->Start(); };  // while the question is open
    Action(*tabs, "TaskStart")->trigger();
    EXPECT_FALSE(first->IsActive());
    EXPECT_EQ(asked, std::vector<QString>{"StartTask"});
}

// Rows come highest priority first, so the unsuccessful task is row 1, and only its item column is
// drawn in (128, 0, 0).
TEST_F(PropTabsTest, AnUnsuccessfulTaskIsDrawnMaroon) {
    AddTask(project, "ok", 2);
    AddTask(project, "failed", 1)->Success = false;
    auto tabs = Make();
    Settle(*tabs, project);
    ASSERT_TRUE(PollUntil([&] { return Tasks(*tabs)->topLevelItemCount() == 2; }));
    QTreeWidget* list = Tasks(*tabs);
    EXPECT_NE(list->topLevelItem(0)->foreground(1).color(), QColor(128, 0, 0));
    EXPECT_EQ(list->topLevelItem(1)->foreground(1).color(), QColor(128, 0, 0));
}

// "-" is the sheet's empty value. Figures for an element that is no longer shown, or that arrive
// with the configuration counter at 0, are dropped; 3725 seconds is 1 hour, 2 minutes and 5
// seconds, so it shows as "1:02:05". Showing another element clears it again.
TEST_F(PropTabsTest, FiguresShowOnlyForTheShownElementInConfigurationMode) {
    auto tabs = Make();
    Settle(*tabs, app);
    auto* total = tabs->findChild<QLabel*>("q1");
    TLogFigures figures;
    figures.TotalSeconds = 3725;
    const TQuickInfo info = BuildQuickInfo(figures);

    tabs->FillQuickInfo(project->GUID, info);  // a job for an element no longer shown
    EXPECT_EQ(total->text(), "-");
    configMode = 0;  // a job that ends after the configuration mode
    tabs->FillQuickInfo(app->GUID, info);
    EXPECT_EQ(total->text(), "-");
    configMode = 1;
    tabs->FillQuickInfo(app->GUID, info);
    EXPECT_EQ(total->text(), "1:02:05");

    Settle(*tabs, project);
    EXPECT_EQ(total->text(), "-");  // the figures of another element go
}

}  // namespace
}  // namespace kairon

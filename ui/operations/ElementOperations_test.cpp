/*
 * Tests the element and task operations by calling them on a TestTree and passing
 * ScriptedQuestions callbacks where dialogs would go. Each test then checks the return value,
 * which questions were asked, and the resulting state. The operations covered are starting,
 * moving, deleting, cancelling, finishing and adding tasks; moving applications between projects,
 * including the merge, replace and skip conflict choices; toggling enabled and completed; deleting
 * and activating projects; and counting a selection. The fixtures that use a log write it into a
 * temporary folder. Each log record points at an element by GUID, so a merge can be seen rewriting
 * records to the surviving element.
 */
#include "ui/operations/ElementOperations.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/Clock.h"
#include "base/testing/FixedClock.h"
#include "model/CountedEntries.h"
#include "model/Log.h"
#include "model/LogFigures.h"
#include "model/LogFileReader.h"
#include "model/LogRec.h"
#include "model/Project.h"
#include "model/testing/TreeTestLibrary.h"

namespace kairon {
namespace {

// Answers every question as the test says and notes what was asked.
struct ScriptedQuestions {
    // Both lambdas capture this, so the ScriptedQuestions must outlive every use of the returned
    // object. The first answers yes/no questions with yes and records the key and the default it
    // was given. The second answers conflict questions and counts them.
    TOperationQuestions Questions() {
        return {[this](const QString& key, const QString&, const QString& text, bool yesDefault) {
                    askedKeys.push_back(key);
                    yesDefaults.push_back(yesDefault);
                    lastText = text;
                    return yes;
                },
                [this](const QString& text) {
                    lastText = text;
                    ++conflictQuestions;
                    // Queued choices are used first. Once the queue is empty, every further
                    // conflict gets choice. For example, with choices {ccCancel, ccMerge} the
                    // first conflict is cancelled, the second merged, and any third gets choice.
                    if (choices.empty()) return choice;
                    const int next = choices.front();
                    choices.pop_front();
                    return next;
                }};
    }
    bool yes = true;
    std::deque<int> choices;  // the conflict answers in turn, then Choice
    // A default of ccCancel makes a conflict the test did not plan for leave the tree unchanged.
    int choice = ccCancel;
    std::vector<QString> askedKeys;
    std::vector<bool> yesDefaults;
    int conflictQuestions = 0;
    QString lastText;
};

// One StartTodoItem case: which task is already active, how the question is answered, and the
// expected result, question key and final task states.
struct StartCase {
    const char* name;
    // Other means the list's other task is active before the call; Same means the task being
    // started is already active.
    enum { None, Other, Same } alreadyActive;
    bool answerYes;
    bool result;
    const char* askedKey;  // nullptr: no question
    bool taskActive;
    // Whether the previously active other task ends up finished.
    bool otherFinished;
};

class StartTodoItemTest : public testing::TestWithParam<StartCase> {};

TEST_P(StartTodoItemTest, AsksAndStarts) {
    const StartCase& c = GetParam();
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "Website");
    TCommentElement* other = project->Tasks.Add();
    other->ActionItem = "Tidy the style sheet";
    TCommentElement* task = project->Tasks.Add();
    task->ActionItem = "Fix the login form";
    // Start is called before StartTodoItem, so the list already holds an active task when the
    // operation looks at it.
    if (c.alreadyActive == StartCase::Other) other->Start();
    if (c.alreadyActive == StartCase::Same) task->Start();
    ScriptedQuestions questions;
    questions.yes = c.answerYes;

    EXPECT_EQ(StartTodoItem(project, *task, questions.Questions()), c.result);

    // When a question is expected, exactly one is asked. Its default is yes, and its text quotes
    // the task's action item.
    if (c.askedKey) {
        EXPECT_EQ(questions.askedKeys, std::vector<QString>{c.askedKey});
        EXPECT_EQ(questions.yesDefaults, std::vector<bool>{true});
        EXPECT_TRUE(questions.lastText.contains("\"Fix the login form\""));
    } else {
        EXPECT_TRUE(questions.askedKeys.empty());
    }
    EXPECT_EQ(task->IsActive(), c.taskActive);
    EXPECT_EQ(other->IsFinished(), c.otherFinished);
}

// Starting while another task is active asks with SelChangeComment; a yes finishes the other task.
// A task that is already active returns true without asking, even though the scripted answer is
// no.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartTodoItemTest,
    testing::Values(
        StartCase{"NoneActiveYes", StartCase::None, true, true, "SelStartComment", true, false},
        StartCase{"NoneActiveNo", StartCase::None, false, false, "SelStartComment", false, false},
        StartCase{"OtherActiveYes", StartCase::Other, true, true, "SelChangeComment", true, true},
        StartCase{"OtherActiveNo", StartCase::Other, false, false, "SelChangeComment", false,
                  false},
        StartCase{"AlreadyActive", StartCase::Same, false, true, nullptr, true, false}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// With a null project, the call returns false, asks nothing and leaves the task inactive.
TEST(StartTodoItem, WithoutAProjectDoesNothing) {
    TCommentElement task;
    ScriptedQuestions questions;
    EXPECT_FALSE(StartTodoItem(nullptr, task, questions.Questions()));
    EXPECT_TRUE(questions.askedKeys.empty());
    EXPECT_FALSE(task.IsActive());
}

// Moving the task "Fix the login form" from Website into Research, which may
// hold the active task "Tidy the style sheet".
struct MoveTaskCase {
    const char* name;
    bool movedActive;
    bool targetActive;
    bool answerYes;
    // expected
    bool asked;
    bool moved;
    const char* activeInTarget;  // the one active task of Research; nullptr: none
};

class MoveTodoItemTest : public testing::TestWithParam<MoveTaskCase> {};

// Whatever the answer, Research ends with at most one active task, and a moved task keeps its own
// active state.
TEST_P(MoveTodoItemTest, LeavesAtMostOneActiveTaskInEachList) {
    const MoveTaskCase& c = GetParam();
    TestTree tree;
    TPrjElement* website = tree.Add(kProjectElementID, tree.root, "Website");
    TPrjElement* research = tree.Add(kProjectElementID, tree.root, "Research");
    TCommentElement* task = website->Tasks.AddTask("Fix the login form");
    task->ActionItem = "Fix the login form";
    if (c.movedActive) task->Start();
    TCommentElement* there = research->Tasks.AddTask("Tidy the style sheet");
    there->ActionItem = "Tidy the style sheet";
    if (c.targetActive) there->Start();
    // The GUID is used to look the task up in both lists after the call.
    const QUuid guid = task->GUID;
    ScriptedQuestions questions;
    questions.yes = c.answerYes;

    EXPECT_EQ(MoveTodoItem(website, task, research, questions.Questions()), c.moved);

    // Only moving an active task into a list that already has one asks a question, and that
    // question uses the key SelChangeComment.
    EXPECT_EQ(questions.askedKeys,
              c.asked ? std::vector<QString>{"SelChangeComment"} : std::vector<QString>{});
    EXPECT_EQ(research->Tasks.HasTask(guid), c.moved);
    EXPECT_EQ(website->Tasks.HasTask(guid), !c.moved);
    int active = 0;
    for (int i = 0; i < research->Tasks.Count(); ++i)
        if (research->Tasks.Items(i)->IsActive()) ++active;
    EXPECT_EQ(active, c.activeInTarget ? 1 : 0);
    if (c.activeInTarget) {
        EXPECT_EQ(research->Tasks.GetActiveTask()->ActionItem, c.activeInTarget);
    }
    // Runs only if the task arrived in Research.
    if (const TCommentElement* moved = research->Tasks.FindByGUID(guid)) {
        EXPECT_EQ(moved->IsActive(), c.movedActive);
    }
}

// Declining in ActiveIntoActiveNo leaves the task in Website and Research's own task active.
// IdleIntoActive moves the task without a question, and Tidy the style sheet stays the active
// task.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTodoItemTest,
    testing::Values(
        MoveTaskCase{"ActiveIntoActiveYes", true, true, true, true, true, "Fix the login form"},
        MoveTaskCase{"ActiveIntoActiveNo", true, true, false, true, false, "Tidy the style sheet"},
        MoveTaskCase{"ActiveIntoIdle", true, false, true, false, true, "Fix the login form"},
        MoveTaskCase{"IdleIntoActive", false, true, true, false, true, "Tidy the style sheet"}),
    [](const testing::TestParamInfo<MoveTaskCase>& info) { return std::string(info.param.name); });

// An application below the project Website, to be moved into Research,
// which may hold the same association already; one log record of the
// moved application.
class MoveElementTest : public testing::Test {
protected:
    // The log is bound to tree.project and truncated, so it holds just the one record of moved, at
    // index 0. The tests read that record's GUID to see whether a merge retargeted it.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        log.emplace(folder.filePath("project.log"), tree.project);
        log->Truncate();
        TLogRec rec;
        rec.StartTime = 46000;
        rec.Duration = 60;
        rec.GUID = moved->GUID;
        log->Append(rec);
    }
    // Copying WorkspaceName and ExeName makes the new application match moved, which the conflict
    // tests rely on to raise a conflict.
    TPrjElement* AddSameToResearch() {
        TPrjElement* same = tree.Add(kTestSimpleAppID, research);
        same->WorkspaceName = moved->WorkspaceName;
        same->ExeName = moved->ExeName;
        return same;
    }
    // answer is passed by reference because it carries a remembered choice between calls;
    // kNoAnswerYet means the next conflict must be asked.
    TPrjElement* Move(int& answer) {
        return MoveElementToProject(tree.project, *log, moved, research, answer,
                                    questions.Questions());
    }

    QTemporaryDir folder;
    TestTree tree;
    // Default member initializers run in declaration order, so tree exists before these elements
    // are added to it, and folder exists before SetUp opens the log in it.
    TPrjElement* website = tree.Add(kProjectElementID, tree.root, "Website");
    TPrjElement* research = tree.Add(kProjectElementID, tree.root, "Research");
    TPrjElement* moved = tree.Add(kTestSimpleAppID, website);
    // Held in an optional because the log file path is only known once folder exists, so it is
    // emplaced in SetUp.
    std::optional<TLog> log;
    ScriptedQuestions questions;
};

// With no matching element in Research there is no conflict: no question is asked and answer stays
// at kNoAnswerYet.
TEST_F(MoveElementTest, WithoutTheSameInTheTargetTheElementJustMoves) {
    int answer = kNoAnswerYet;
    EXPECT_EQ(Move(answer), moved);
    EXPECT_EQ(moved->Parent, research);
    EXPECT_EQ(questions.conflictQuestions, 0);
    EXPECT_EQ(answer, kNoAnswerYet);
}

// moved is first placed under Drafts inside Research. Even with a remembered ccReplace, moving it
// up to Research neither deletes it nor treats it as its own conflict.
TEST_F(MoveElementTest, AnElementAlreadyDeeperInTheTargetIsMovedNotDeleted) {
    TPrjElement* inner = tree.Add(kFolderElementID, research, "Drafts");
    moved->SetParent(inner);
    int answer = ccReplace;
    EXPECT_EQ(Move(answer), moved);
    EXPECT_TRUE(tree.project.Contains(moved));
    EXPECT_EQ(moved->Parent, research);
}

// answerBefore is the remembered answer passed in; answerAfter is what the call must leave in it.
struct ConflictCase {
    const char* name;
    int answerBefore;
    int choice;  // what the question answers
    bool asked;
    int answerAfter;
    enum { Moved, Merged, Replaced, Unchanged } outcome;
};

class MoveConflictTest : public MoveElementTest,
                         public testing::WithParamInterface<ConflictCase> {};

TEST_P(MoveConflictTest, FollowsTheChoice) {
    const ConflictCase& c = GetParam();
    TPrjElement* same = AddSameToResearch();
    const QUuid movedGuid = moved->GUID;
    questions.choice = c.choice;
    int answer = c.answerBefore;

    // Calls MoveElementToProject with the scripted choice and the case's remembered answer.
    TPrjElement* result = Move(answer);

    EXPECT_EQ(questions.conflictQuestions, c.asked ? 1 : 0);
    if (c.asked) {
        EXPECT_TRUE(questions.lastText.startsWith("Element \""));
    }
    EXPECT_EQ(answer, c.answerAfter);
    // On a merge, same survives, moved's GUID is gone from the tree, and the log record now names
    // same. On a replace, same is removed, moved sits under Research, and the record keeps moved's
    // GUID. Otherwise nothing moves.
    switch (c.outcome) {
        case ConflictCase::Merged:
            EXPECT_EQ(result, same);
            EXPECT_EQ(tree.project.FindByGUID(movedGuid), nullptr);
            EXPECT_EQ(log->Read(0).GUID, same->GUID);
            break;
        case ConflictCase::Replaced:
            EXPECT_EQ(result, moved);
            EXPECT_EQ(moved->Parent, research);
            EXPECT_FALSE(tree.project.Contains(same));
            EXPECT_EQ(log->Read(0).GUID, movedGuid);
            break;
        default:
            EXPECT_EQ(result, moved);
            EXPECT_EQ(moved->Parent, website);
            EXPECT_TRUE(tree.project.Contains(same));
            EXPECT_EQ(log->Read(0).GUID, movedGuid);
            break;
    }
}

// A single choice leaves answer at kNoAnswerYet, so the next conflict asks again. Each All choice
// stores its single counterpart, such as ccMergeAll into ccMerge. The Earlier rows start with a
// remembered answer and expect no question, so their scripted choice is never used.
INSTANTIATE_TEST_SUITE_P(
    Choices, MoveConflictTest,
    testing::Values(
        ConflictCase{"Merge", kNoAnswerYet, ccMerge, true, kNoAnswerYet, ConflictCase::Merged},
        ConflictCase{"Replace", kNoAnswerYet, ccReplace, true, kNoAnswerYet,
                     ConflictCase::Replaced},
        ConflictCase{"Skip", kNoAnswerYet, ccSkip, true, kNoAnswerYet, ConflictCase::Unchanged},
        ConflictCase{"Cancel", kNoAnswerYet, ccCancel, true, kNoAnswerYet, ConflictCase::Unchanged},
        ConflictCase{"MergeAll", kNoAnswerYet, ccMergeAll, true, ccMerge, ConflictCase::Merged},
        ConflictCase{"ReplaceAll", kNoAnswerYet, ccReplaceAll, true, ccReplace,
                     ConflictCase::Replaced},
        ConflictCase{"SkipAll", kNoAnswerYet, ccSkipAll, true, ccSkip, ConflictCase::Unchanged},
        ConflictCase{"EarlierMergeAll", ccMerge, ccCancel, false, ccMerge, ConflictCase::Merged},
        ConflictCase{"EarlierSkipAll", ccSkip, ccMerge, false, ccSkip, ConflictCase::Unchanged}),
    [](const testing::TestParamInfo<ConflictCase>& info) { return std::string(info.param.name); });

// A batch of three applications, two of which Research holds already; a
// record of each in the log.
class MoveBatchTest : public testing::Test {
protected:
    // App i gets ExeName app0.bin to app2.bin and the log record at index i. The 0.01 offsets keep
    // the start times distinct. The Research copies match apps 0 and 1 only, so those two conflict
    // and app 2 moves plainly.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        log.emplace(folder.filePath("project.log"), tree.project);
        log->Truncate();
        for (int i = 0; i < 3; ++i) {
            apps[i] = tree.Add(kTestSimpleAppID, website);
            apps[i]->ExeName = QStringLiteral("app%1.bin").arg(i);
            TLogRec rec;
            rec.StartTime = 46000 + i * 0.01;
            rec.Duration = 60;
            rec.GUID = apps[i]->GUID;
            log->Append(rec);
            guids[i] = apps[i]->GUID;
        }
        for (int i = 0; i < 2; ++i) {
            same[i] = tree.Add(kTestSimpleAppID, research);
            same[i]->ExeName = apps[i]->ExeName;
        }
    }
    // One answer is shared by all three moves, which is how an All choice reaches the later
    // conflicts.
    void MoveAll() {
        int answer = kNoAnswerYet;
        for (TPrjElement* app : apps)
            MoveElementToProject(tree.project, *log, app, research, answer, questions.Questions());
    }

    QTemporaryDir folder;
    TestTree tree;
    TPrjElement* website = tree.Add(kProjectElementID, tree.root, "Website");
    TPrjElement* research = tree.Add(kProjectElementID, tree.root, "Research");
    TPrjElement* apps[3] = {};
    QUuid guids[3];
    TPrjElement* same[2] = {};
    std::optional<TLog> log;
    ScriptedQuestions questions;
};

// The first conflict is asked and answered with merge-all; the second is merged from the stored
// ccMerge without a question. App 2's record keeps its own GUID, and app 2 ends under Research.
TEST_F(MoveBatchTest, MergeAllMergesEveryConflictAfterOneQuestion) {
    questions.choices = {ccMergeAll};
    MoveAll();
    EXPECT_EQ(questions.conflictQuestions, 1);
    EXPECT_EQ(log->Read(0).GUID, same[0]->GUID);
    EXPECT_EQ(log->Read(1).GUID, same[1]->GUID);
    EXPECT_EQ(log->Read(2).GUID, guids[2]);
    EXPECT_EQ(tree.project.FindByGUID(guids[0]), nullptr);
    EXPECT_EQ(tree.project.FindByGUID(guids[1]), nullptr);
    EXPECT_EQ(tree.project.FindByGUID(guids[2])->Parent, research);
}

// Cancel is not remembered. App 0 and its record stay as they were, and the second conflict is
// asked again and merged, so record 1 now names same[1].
TEST_F(MoveBatchTest, ACancelAsksAgainAtTheNextConflict) {
    questions.choices = {ccCancel, ccMerge};
    MoveAll();
    EXPECT_EQ(questions.conflictQuestions, 2);
    EXPECT_EQ(apps[0]->Parent, website);
    EXPECT_EQ(log->Read(0).GUID, guids[0]);
    EXPECT_EQ(log->Read(1).GUID, same[1]->GUID);
}

// Writing and Admin with records of their applications; xterm moves and is
// merged between them. After each step, both projects' figures from the log
// must equal the sums of the records their entries now hold: in the open
// project, whose statistics blocks carry the totals of earlier
// computations, and in the project saved and read back.
class ProjectTotalsTest : public testing::Test {
protected:
    // Seconds and record count for one project; PrintTo makes gtest show failures as, for example,
    // 119 s in 4 records.
    struct Sums {
        int32_t seconds = 0;
        int32_t records = 0;
        bool operator==(const Sums&) const = default;
        friend void PrintTo(const Sums& s, std::ostream* os) {
            *os << s.seconds << " s in " << s.records << " records";
        }
    };

    // After these records Writing holds xterm 10+6 and editor 100+3, which is 119 s in 4 records,
    // and Admin holds mousepad, which is 124 s in 1 record.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        log.emplace(folder.filePath("work.log"), tree.project);
        log->Truncate();
        xterm->ExeName = QStringLiteral("xterm");
        TPrjElement* mousepad = tree.Add(kTestSimpleAppID, admin);
        mousepad->ExeName = QStringLiteral("mousepad");
        const std::pair<TPrjElement*, int32_t> records[] = {
            {xterm, 10}, {editor, 100}, {mousepad, 124}, {xterm, 6}, {editor, 3}};
        for (const auto& [entry, seconds] : records) Append(entry, seconds);
    }
    void Append(TPrjElement* entry, int32_t seconds) {
        TLogRec rec;
        // Each start time is 0.001 later than the previous one, so records stay in append order.
        rec.StartTime = 46000.25 + 0.001 * log->Count();
        rec.Duration = seconds;
        rec.GUID = entry->GUID;
        log->Append(rec);
        // Fails the test at once if the log refused the record, since every later sum would be
        // off.
        ASSERT_FALSE(log->AppendRefused());
    }
    // What the reports count: every record whose entry is Project or lies
    // below it.
    static Sums Expected(const TLog& records, const TPrjElement* project) {
        Sums sums;
        for (int i = 0; i < records.Count(); ++i) {
            const TLogRec rec = records.Read(i);
            const TPrjElement* entry = rec.GetElement();
            // Records whose element no longer resolves, or that lie outside the project's subtree,
            // are not counted.
            if (entry == nullptr || (entry != project && !entry->IsDescendantOf(project))) continue;
            sums.seconds += rec.Duration;
            ++sums.records;
        }
        return sums;
    }
    // What the quick-info sheet shows, from the totals the project's
    // statistics block has kept.
    static Sums Computed(TLog& records, TPrjElement* project) {
        // The figures come from reading the log file through a separate reader. They are limited
        // to the project's counted entries and use the project's Statistics block with its earlier
        // totals.
        const TLogFigures figures = ComputeLogFigures(TLogFileReader(records.FileName()),
                                                      TCountedEntries(records.Project(), *project),
                                                      Now(), project->Statistics)
                                        .value();
        return {figures.TotalSeconds, figures.RecordCount};
    }
    void ExpectTotalsAgree(const char* step) {
        SCOPED_TRACE(step);
        // Read back first, from the blocks as the last step left them.
        const QString path = folder.filePath("work");
        // The reloaded project reads the same work.log through its own TLog, so both copies are
        // checked against the one file.
        tree.project.SaveToFile(path);
        TProject reloaded(*tree.library);
        reloaded.LoadFromFile(path);
        TLog reloadedLog(folder.filePath("work.log"), reloaded);
        for (const QString& name : {QStringLiteral("Writing"), QStringLiteral("Admin")}) {
            TPrjElement* project = reloaded.FindByCaption(name);
            ASSERT_NE(project, nullptr);
            EXPECT_EQ(Computed(reloadedLog, project), Expected(reloadedLog, project))
                << "read back: " << name.toStdString();
        }
        for (TPrjElement* project : {writing, admin})
            EXPECT_EQ(Computed(*log, project), Expected(*log, project))
                << "open: " << project->Caption.toStdString();
    }
    // A fresh answer is used on every call, so no remembered choice carries from one move to the
    // next. The choice defaults to ccCancel.
    TPrjElement* Move(TPrjElement* element, TPrjElement* target, int choice = ccCancel) {
        questions.choice = choice;
        int answer = kNoAnswerYet;
        return MoveElementToProject(tree.project, *log, element, target, answer,
                                    questions.Questions());
    }
    TPrjElement* AddXtermTo(TPrjElement* project) {
        TPrjElement* same = tree.Add(kTestSimpleAppID, project);
        same->ExeName = QStringLiteral("xterm");  // the first xterm may be merged away
        return same;
    }

    // Declared first, so it is made before the tree and log and destroyed after them.
    FixedClock clock{46001.5};
    QTemporaryDir folder;
    TestTree tree;
    TPrjElement* writing = tree.Add(kProjectElementID, tree.root, "Writing");
    TPrjElement* admin = tree.Add(kProjectElementID, tree.root, "Admin");
    TPrjElement* xterm = tree.Add(kTestSimpleAppID, writing);
    TPrjElement* editor = tree.Add(kTestSimpleAppID, writing);
    std::optional<TLog> log;
    ScriptedQuestions questions;
};

// After the first move, Writing expects 103 s in 2 records and Admin 140 s in 3. With xterm's
// extra 7 s, Admin expects 147 s in 4. After moving back, Writing expects 126 s in 5 and Admin 124
// s in 1.
TEST_F(ProjectTotalsTest, TotalsFollowAnEntryThatMovesOrIsMergedAndBack) {
    ExpectTotalsAgree("before any move");

    ASSERT_EQ(Move(xterm, admin), xterm);
    ExpectTotalsAgree("xterm moved to Admin");
    Append(xterm, 7);  // counted where xterm is now
    ExpectTotalsAgree("a record of xterm in Admin");
    ASSERT_EQ(Move(xterm, writing), xterm);
    ExpectTotalsAgree("xterm moved back");

    TPrjElement* same = AddXtermTo(admin);
    Append(same, 20);
    ExpectTotalsAgree("Admin has an xterm of its own");
    // The merge retargets xterm's 23 s of records to Admin's copy: Admin expects 124+20+23 = 167 s
    // in 5 records, and Writing 103 s in 2.
    ASSERT_EQ(Move(xterm, admin, ccMerge), same);
    ExpectTotalsAgree("xterm merged into Admin's");
    ASSERT_EQ(Move(same, writing), same);
    ExpectTotalsAgree("the merged xterm moved back");

    TPrjElement* again = AddXtermTo(writing);
    ASSERT_EQ(Move(again, admin), again);  // Admin has none now: a plain move
    // Merging Writing's former copy into the new one in Admin moves all 43 s to again, so Admin
    // again expects 167 s in 5 records.
    ASSERT_EQ(Move(same, admin, ccMerge), again);
    ExpectTotalsAgree("merged the other way");
}

// A tree with the default project, the current project P, a disabled
// project Q, an autogroup, a folder F holding project N, and applications.
class ElementOperationsTest : public testing::Test {
protected:
    // Q starts disabled and P current. Every current-project change is recorded, so tests can
    // check both the change and the notice.
    void SetUp() override {
        q->Enabled = false;
        tree.project.SetCurrentProject(p);
        ASSERT_EQ(tree.project.CurrentProject(), p);
        tree.project.OnCurrentProjectChange = [this](TPrjElement* told) {
            toldCurrent.push_back(told);
        };
    }

    TestTree tree;
    // Initialized in declaration order after tree, so the default project is fetched before the
    // other elements are added.
    TPrjElement* fallback = tree.project.GetDefaultProject();
    TPrjElement* p = tree.Add(kProjectElementID, tree.root, "P");
    TPrjElement* q = tree.Add(kProjectElementID, tree.root, "Q");
    TPrjElement* ag = tree.Autogroup("AG", "Games");
    TPrjElement* f = tree.Add(kFolderElementID, tree.root, "F");
    TPrjElement* n = tree.Add(kProjectElementID, f, "N");
    TPrjElement* a1 = tree.Add(kTestSimpleAppID, p, "a1");
    TPrjElement* w1 = tree.Add(kTestWorkspaceAppID, n, "w1");
    std::vector<TPrjElement*> toldCurrent;
};

// Q is disabled when it comes first, so the batch enables both Q and N. For completion, Q
// completed first marks both not completed. Then N, now not completed, comes first and marks both
// completed.
TEST_F(ElementOperationsTest, TheFirstSelectedProjectDecidesForAll) {
    ToggleSelectedDisabled(tree.project, {q, n});
    EXPECT_TRUE(q->Enabled);
    EXPECT_TRUE(n->Enabled);

    q->Completed = true;
    ToggleSelectedComplete({q, n});
    EXPECT_FALSE(q->Completed);
    EXPECT_FALSE(n->Completed);
    ToggleSelectedComplete({n, q});
    EXPECT_TRUE(q->Completed);
    EXPECT_TRUE(n->Completed);
}

// P was current, so disabling it makes the default project current, with exactly one notice.
TEST_F(ElementOperationsTest, DisablingTheCurrentProjectMakesTheDefaultCurrent) {
    ToggleSelectedDisabled(tree.project, {p});
    EXPECT_FALSE(p->Enabled);
    EXPECT_EQ(tree.project.CurrentProject(), fallback);
    EXPECT_EQ(toldCurrent, std::vector<TPrjElement*>{fallback});
}

// Q comes first and is disabled, so the batch enables; P stays enabled and current, and no notice
// is sent.
TEST_F(ElementOperationsTest, EnablingABatchKeepsTheCurrentProject) {
    ToggleSelectedDisabled(tree.project, {q, p});
    EXPECT_TRUE(q->Enabled);
    EXPECT_TRUE(p->Enabled);
    EXPECT_EQ(tree.project.CurrentProject(), p);
    EXPECT_TRUE(toldCurrent.empty());
}

// The default project is skipped both in the change and in the decision. Q, next in line, is
// disabled and decides to enable. DeleteElement refuses the default project, the root and null.
TEST_F(ElementOperationsTest, TheDefaultProjectIsNeverDisabledCompletedOrDeleted) {
    ToggleSelectedDisabled(tree.project, {fallback, q});
    ToggleSelectedComplete({fallback});
    EXPECT_TRUE(fallback->Enabled);
    EXPECT_FALSE(fallback->Completed);
    EXPECT_TRUE(q->Enabled);  // the default project took no part in deciding
    EXPECT_FALSE(DeleteElement(tree.project, fallback));
    EXPECT_FALSE(DeleteElement(tree.project, tree.root));
    EXPECT_FALSE(DeleteElement(tree.project, nullptr));
    EXPECT_TRUE(tree.project.Contains(fallback));
    EXPECT_TRUE(tree.project.Contains(tree.root));
}

// The notice from activating N is cleared, so only the one caused by deleting F, which takes N
// with it, is counted.
TEST_F(ElementOperationsTest, DeletingAFolderHoldingTheCurrentProjectMakesTheDefaultCurrent) {
    ASSERT_TRUE(ActivateProject(tree.project, n));
    toldCurrent.clear();
    EXPECT_TRUE(DeleteElement(tree.project, f));
    EXPECT_FALSE(tree.project.Contains(n));
    EXPECT_EQ(tree.project.CurrentProject(), fallback);
    EXPECT_EQ(toldCurrent, std::vector<TPrjElement*>{fallback});
}

TEST_F(ElementOperationsTest, ABatchDeletePassesOverWhatAnEarlierDeleteTookAlong) {
    const QUuid nGuid = n->GUID, fGuid = f->GUID, a1Guid = a1->GUID;
    // N is already gone with F when its turn comes, and the default project is refused; neither
    // stops the batch, so a1 is still deleted.
    DeleteSelectedElements(tree.project, {fGuid, nGuid, fallback->GUID, a1Guid});
    EXPECT_EQ(tree.project.FindByGUID(fGuid), nullptr);
    EXPECT_EQ(tree.project.FindByGUID(a1Guid), nullptr);
    EXPECT_TRUE(tree.project.Contains(fallback));
}

TEST_F(ElementOperationsTest, ABusyElementStopsABatchDeleteKeepingWhatWentBefore) {
    const QUuid a1Guid = a1->GUID, qGuid = q->GUID;
    // A locked N makes DeleteSelectedElements throw. It is unlocked after EXPECT_THROW has caught
    // the exception, so the later checks see a normal tree.
    n->Lock();
    EXPECT_THROW(DeleteSelectedElements(tree.project, {a1Guid, n->GUID, qGuid}), EPrjElementError);
    n->Unlock();
    // a1, deleted before the throw, stays deleted; Q, after N in the list, is never reached.
    EXPECT_EQ(tree.project.FindByGUID(a1Guid), nullptr);
    EXPECT_TRUE(tree.project.Contains(n));
    EXPECT_TRUE(tree.project.Contains(q));
}

TEST_F(ElementOperationsTest, ActivatesOnlyAnEnabledUserProjectNotCurrentYet) {
    // Refused in turn are null, an application, a folder, an autogroup, the disabled Q, and P
    // because it is already current.
    for (TPrjElement* refused : {static_cast<TPrjElement*>(nullptr), a1, f, ag, q, p})
        EXPECT_FALSE(ActivateProject(tree.project, refused));
    EXPECT_EQ(tree.project.CurrentProject(), p);
    EXPECT_TRUE(toldCurrent.empty());

    EXPECT_TRUE(ActivateProject(tree.project, n));
    EXPECT_EQ(tree.project.CurrentProject(), n);
}

TEST_F(ElementOperationsTest, CountsTheSelectionByKind) {
    // The counts show that P and AG count as projects, F as the one folder, and a1 and w1 as
    // applications. The null entry counts nowhere, so there are 5 elements, 3 of them projects or
    // folders.
    const std::vector<TPrjElement*> selected{p, ag, f, a1, w1, nullptr};
    EXPECT_EQ(CountSelectedProjects(selected), 2);
    EXPECT_EQ(CountSelectedFolders(selected), 1);
    EXPECT_EQ(CountSelectedApplications(selected), 2);
    // Starts at -1 so the check shows CountSelectedElements writes the out value.
    int projectsAndFolders = -1;
    EXPECT_EQ(CountSelectedElements(selected, projectsAndFolders), 5);
    EXPECT_EQ(projectsAndFolders, 3);
}

struct TodoCase {
    const char* name;
    // Which operation the case calls; state is the expected outcome for the task afterwards.
    enum { Delete, Cancel, FinishSuccess, FinishUnsuccess } routine;
    bool answerYes;
    const char* key;
    bool result;
    int count;  // tasks in the list afterwards
    enum { Gone, Active, NotStarted, Succeeded, Failed } state;
};

class TodoOperationTest : public testing::TestWithParam<TodoCase> {};

TEST_P(TodoOperationTest, AsksAndChanges) {
    const TodoCase& c = GetParam();
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "Website");
    // The extra task comes first, so the task under test sits at index 1.
    project->Tasks.Add()->ActionItem = "Other";
    TCommentElement* task = project->Tasks.Add();
    // The text mixes % and %1 placeholders with markup. The check below shows it reaches the
    // question quoted and unchanged.
    task->ActionItem = "50%s %1 <b>";
    task->Start();
    const QUuid guid = task->GUID;
    ScriptedQuestions questions;
    questions.yes = c.answerYes;

    bool result = false;
    switch (c.routine) {
        case TodoCase::Delete: result = DeleteTodoItem(project, task, questions.Questions()); break;
        case TodoCase::Cancel: result = CancelTodoItem(project, task, questions.Questions()); break;
        case TodoCase::FinishSuccess:
            result = FinishTodoItem(project, task, true, questions.Questions());
            break;
        case TodoCase::FinishUnsuccess:
            result = FinishTodoItem(project, task, false, questions.Questions());
            break;
    }

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(questions.askedKeys, std::vector<QString>{c.key});
    EXPECT_EQ(questions.yesDefaults, std::vector<bool>{true});
    EXPECT_TRUE(questions.lastText.contains("\"50%s %1 <b>\"")) << questions.lastText.toStdString();
    ASSERT_EQ(project->Tasks.Count(), c.count);
    if (c.state == TodoCase::Gone) {
        EXPECT_FALSE(project->Tasks.HasTask(guid));
        return;
    }
    // Operations other than delete leave the task at index 1.
    EXPECT_EQ(project->Tasks.Items(1), task);
    switch (c.state) {
        case TodoCase::Active: EXPECT_TRUE(task->IsActive()); break;
        case TodoCase::NotStarted: EXPECT_EQ(task->Started, 0); break;
        case TodoCase::Succeeded:
            EXPECT_TRUE(task->IsFinished());
            EXPECT_TRUE(task->Success);
            break;
        default: {
            EXPECT_TRUE(task->IsFinished());
            EXPECT_FALSE(task->Success);
            // A failed finish appends a retry at index 2. It has the same action item, is not
            // started, has Success set, and has a new GUID.
            const TCommentElement* retry = project->Tasks.Items(2);
            EXPECT_EQ(retry->ActionItem, task->ActionItem);
            EXPECT_EQ(retry->Started, 0);
            EXPECT_TRUE(retry->Success);
            EXPECT_NE(retry->GUID, guid);
            break;
        }
    }
}

// Only FailYes adds a task, giving 3, and only DeleteYes removes one, giving 1. Every case
// answered no returns false and leaves the task active.
INSTANTIATE_TEST_SUITE_P(
    Cases, TodoOperationTest,
    testing::Values(
        TodoCase{"DeleteYes", TodoCase::Delete, true, "DeleteComment", true, 1, TodoCase::Gone},
        TodoCase{"DeleteNo", TodoCase::Delete, false, "DeleteComment", false, 2, TodoCase::Active},
        TodoCase{"CancelYes", TodoCase::Cancel, true, "CancelComment", true, 2,
                 TodoCase::NotStarted},
        TodoCase{"CancelNo", TodoCase::Cancel, false, "CancelComment", false, 2, TodoCase::Active},
        TodoCase{"FinishYes", TodoCase::FinishSuccess, true, "FinishComment", true, 2,
                 TodoCase::Succeeded},
        TodoCase{"FinishNo", TodoCase::FinishSuccess, false, "FinishComment", false, 2,
                 TodoCase::Active},
        TodoCase{"FailYes", TodoCase::FinishUnsuccess, true, "FinishCommentUns", true, 3,
                 TodoCase::Failed},
        TodoCase{"FailNo", TodoCase::FinishUnsuccess, false, "FinishCommentUns", false, 2,
                 TodoCase::Active}),
    [](const testing::TestParamInfo<TodoCase>& info) { return std::string(info.param.name); });

// A null project or task makes each call return false before any question is asked.
TEST(TodoOperations, WithoutProjectOrTaskNothingIsAsked) {
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "Website");
    TCommentElement* task = project->Tasks.Add();
    ScriptedQuestions questions;
    EXPECT_FALSE(DeleteTodoItem(nullptr, task, questions.Questions()));
    EXPECT_FALSE(CancelTodoItem(project, nullptr, questions.Questions()));
    EXPECT_FALSE(FinishTodoItem(nullptr, task, true, questions.Questions()));
    EXPECT_FALSE(AddTodoItem(nullptr, [](TPrjElement&, TCommentElement&) { return true; }));
    EXPECT_TRUE(questions.askedKeys.empty());
}

// A task from Research's list passed with Website is refused, and Research keeps it.
TEST(TodoOperations, ATaskOfAnotherListIsNotDeleted) {
    TestTree tree;
    TPrjElement* website = tree.Add(kProjectElementID, tree.root, "Website");
    TPrjElement* research = tree.Add(kProjectElementID, tree.root, "Research");
    TCommentElement* foreign = research->Tasks.Add();
    ScriptedQuestions questions;
    EXPECT_FALSE(DeleteTodoItem(website, foreign, questions.Questions()));
    EXPECT_EQ(research->Tasks.Count(), 1);
}

TEST(TodoOperations, AddKeepsTheTaskOnlyWhenTheEditorDoes) {
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "Website");
    project->Tasks.Add();

    // When the editor returns false, the new task is not kept.
    EXPECT_FALSE(AddTodoItem(project, [](TPrjElement&, TCommentElement&) { return false; }));
    EXPECT_EQ(project->Tasks.Count(), 1);

    // An exception from the editor passes through AddTodoItem, and the list still holds only its
    // first task.
    EXPECT_THROW(AddTodoItem(project,
                             [](TPrjElement&, TCommentElement&) -> bool {
                                 throw std::runtime_error("editor failed");
                             }),
                 std::runtime_error);
    EXPECT_EQ(project->Tasks.Count(), 1);

    TCommentElement* edited = nullptr;
    // The editor receives the owning project and a new task with an empty description and a
    // nonzero Created time. Returning true keeps that task at the end of the list.
    EXPECT_TRUE(AddTodoItem(project, [&](TPrjElement& owner, TCommentElement& task) {
        EXPECT_EQ(&owner, project);
        EXPECT_TRUE(task.Description.isEmpty());
        EXPECT_NE(task.Created, 0);
        edited = &task;
        return true;
    }));
    ASSERT_EQ(project->Tasks.Count(), 2);
    EXPECT_EQ(project->Tasks.Items(1), edited);
}

}  // namespace
}  // namespace kairon

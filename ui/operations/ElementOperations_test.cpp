#include "ui/operations/ElementOperations.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "model/Log.h"
#include "model/LogRec.h"
#include "model/testing/TreeTestLibrary.h"

namespace kairon {
namespace {

// Answers every question as the test says and notes what was asked.
struct ScriptedQuestions {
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
                    return choice;
                }};
    }
    bool yes = true;
    int choice = ccCancel;
    std::vector<QString> askedKeys;
    std::vector<bool> yesDefaults;
    int conflictQuestions = 0;
    QString lastText;
};

struct StartCase {
    const char* name;
    enum { None, Other, Same } alreadyActive;
    bool answerYes;
    bool result;
    const char* askedKey;  // nullptr: no question
    bool taskActive;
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
    if (c.alreadyActive == StartCase::Other) other->Start();
    if (c.alreadyActive == StartCase::Same) task->Start();
    ScriptedQuestions questions;
    questions.yes = c.answerYes;

    EXPECT_EQ(StartTodoItem(project, *task, questions.Questions()), c.result);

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

INSTANTIATE_TEST_SUITE_P(
    Cases, StartTodoItemTest,
    testing::Values(StartCase{"NoneActiveYes", StartCase::None, true, true, "SelStartComment", true, false},
                    StartCase{"NoneActiveNo", StartCase::None, false, false, "SelStartComment", false, false},
                    StartCase{"OtherActiveYes", StartCase::Other, true, true, "SelChangeComment", true, true},
                    StartCase{"OtherActiveNo", StartCase::Other, false, false, "SelChangeComment", false, false},
                    StartCase{"AlreadyActive", StartCase::Same, false, true, nullptr, true, false}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(StartTodoItem, WithoutAProjectDoesNothing) {
    TCommentElement task;
    ScriptedQuestions questions;
    EXPECT_FALSE(StartTodoItem(nullptr, task, questions.Questions()));
    EXPECT_TRUE(questions.askedKeys.empty());
    EXPECT_FALSE(task.IsActive());
}

// An application below the project Website, to be moved into Research,
// which may hold the same association already; one log record of the
// moved application.
class MoveElementTest : public testing::Test {
protected:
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
    TPrjElement* AddSameToResearch() {
        TPrjElement* same = tree.Add(kTestSimpleAppID, research);
        same->WorkspaceName = moved->WorkspaceName;
        same->ExeName = moved->ExeName;
        return same;
    }
    TPrjElement* Move(int& answer) {
        return MoveElementToProject(tree.project, *log, moved, research, answer,
                                    questions.Questions());
    }

    QTemporaryDir folder;
    TestTree tree;
    TPrjElement* website = tree.Add(kProjectElementID, tree.root, "Website");
    TPrjElement* research = tree.Add(kProjectElementID, tree.root, "Research");
    TPrjElement* moved = tree.Add(kTestSimpleAppID, website);
    std::optional<TLog> log;
    ScriptedQuestions questions;
};

TEST_F(MoveElementTest, WithoutTheSameInTheTargetTheElementJustMoves) {
    int answer = kNoAnswerYet;
    EXPECT_EQ(Move(answer), moved);
    EXPECT_EQ(moved->Parent, research);
    EXPECT_EQ(questions.conflictQuestions, 0);
    EXPECT_EQ(answer, kNoAnswerYet);
}

TEST_F(MoveElementTest, AnElementAlreadyDeeperInTheTargetIsMovedNotDeleted) {
    TPrjElement* inner = tree.Add(kFolderElementID, research, "Drafts");
    moved->SetParent(inner);
    int answer = ccReplace;
    EXPECT_EQ(Move(answer), moved);
    EXPECT_TRUE(tree.project.Contains(moved));
    EXPECT_EQ(moved->Parent, research);
}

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

    TPrjElement* result = Move(answer);

    EXPECT_EQ(questions.conflictQuestions, c.asked ? 1 : 0);
    if (c.asked) {
        EXPECT_TRUE(questions.lastText.startsWith("Element \""));
    }
    EXPECT_EQ(answer, c.answerAfter);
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

INSTANTIATE_TEST_SUITE_P(
    Choices, MoveConflictTest,
    testing::Values(ConflictCase{"Merge", kNoAnswerYet, ccMerge, true, kNoAnswerYet, ConflictCase::Merged},
                    ConflictCase{"Replace", kNoAnswerYet, ccReplace, true, kNoAnswerYet, ConflictCase::Replaced},
                    ConflictCase{"Skip", kNoAnswerYet, ccSkip, true, kNoAnswerYet, ConflictCase::Unchanged},
                    ConflictCase{"Cancel", kNoAnswerYet, ccCancel, true, kNoAnswerYet, ConflictCase::Unchanged},
                    ConflictCase{"MergeAll", kNoAnswerYet, ccMergeAll, true, ccMerge, ConflictCase::Merged},
                    ConflictCase{"ReplaceAll", kNoAnswerYet, ccReplaceAll, true, ccReplace, ConflictCase::Replaced},
                    ConflictCase{"SkipAll", kNoAnswerYet, ccSkipAll, true, ccSkip, ConflictCase::Unchanged},
                    ConflictCase{"EarlierMergeAll", ccMerge, ccCancel, false, ccMerge, ConflictCase::Merged},
                    ConflictCase{"EarlierSkipAll", ccSkip, ccMerge, false, ccSkip, ConflictCase::Unchanged}),
    [](const testing::TestParamInfo<ConflictCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kairon

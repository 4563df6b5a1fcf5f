#include "model/Tasks.h"

#include <gtest/gtest.h>

#include "model/Guid.h"
#include "model/testing/FixedClock.h"

namespace kairon {
namespace {

constexpr TDateTime kNow = 45292.5;

TEST(Tasks, StartFinishAndCancelMoveThroughTheStates) {
    FixedClock clock(kNow);
    TCommentList list;
    TCommentElement* task = list.AddTask(QStringLiteral("text"));
    EXPECT_EQ(task->Created, kNow);
    EXPECT_EQ(task->Description, "text");
    EXPECT_FALSE(IsEmptyGuid(task->GUID));
    EXPECT_FALSE(TCommentList::IsTaskStarted(*task));

    task->Start();
    EXPECT_EQ(task->Started, kNow);
    EXPECT_TRUE(task->IsActive());
    EXPECT_TRUE(TCommentList::IsTaskActive(*task));
    EXPECT_TRUE(TCommentList::IsTaskStarted(*task));
    EXPECT_EQ(list.GetActiveTask(), task);

    clock.Set(kNow + 1);
    task->Finish();
    EXPECT_EQ(task->Finished, kNow + 1);
    EXPECT_TRUE(task->IsFinished());
    EXPECT_FALSE(task->IsActive());
    EXPECT_TRUE(TCommentList::IsTaskStarted(*task));
    EXPECT_EQ(list.GetActiveTask(), nullptr);

    task->Cancel();
    EXPECT_FALSE(TCommentList::IsTaskStarted(*task));
    EXPECT_FALSE(task->IsFinished());
}

TEST(Tasks, CanStart) {
    enum State { NotStarted, Active, Finished };
    struct Case {
        const char* name;
        std::vector<State> list;
        int asked;  // index into the list; -1: a task of another list
        bool canStart;
    };
    const Case cases[] = {
        {"not started, nothing active", {NotStarted, Finished}, 0, true},
        {"another task active", {NotStarted, Active}, 0, false},
        {"the task itself active", {Active}, 0, false},
        {"a finished task of the list", {Finished, NotStarted}, 0, false},
        {"a finished task of another list", {NotStarted}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCommentList list;
        for (State state : c.list) {
            TCommentElement* task = list.Add();
            if (state != NotStarted) task->Started = kNow;
            if (state == Finished) task->Finished = kNow + 1;
        }
        TCommentElement stranger;
        stranger.Started = kNow;
        stranger.Finished = kNow + 1;
        const TCommentElement& asked = c.asked < 0 ? stranger : *list.Items(c.asked);
        EXPECT_EQ(list.CanStart(asked), c.canStart);
    }
}

TEST(Tasks, AssignCopiesTheStoredFieldsAndTheGuid) {
    FixedClock clock(kNow);
    TCommentList list;
    TCommentElement* source = list.AddTask(QStringLiteral("long text"));
    source->ActionItem = QStringLiteral("title");
    source->Category = QStringLiteral("cat");
    source->Priority = 4;
    source->TaskType = kTaskTypePublic;
    source->Success = false;
    source->Start();
    source->Finish();
    source->Tag = kBlockTagVersion1;

    TCommentElement* copy = list.Add();
    EXPECT_NE(copy->GUID, source->GUID);
    copy->Assign(*source);
    EXPECT_EQ(copy->GUID, source->GUID);
    EXPECT_EQ(copy->Description, "long text");
    EXPECT_EQ(copy->ActionItem, "title");
    EXPECT_EQ(copy->Category, "cat");
    EXPECT_EQ(copy->Priority, 4);
    EXPECT_EQ(copy->TaskType, kTaskTypePublic);
    EXPECT_FALSE(copy->Success);
    EXPECT_EQ(copy->Started, kNow);
    EXPECT_EQ(copy->Finished, kNow);
    EXPECT_EQ(copy->Created, 0);
    EXPECT_EQ(copy->Tag, kBlockTagVersion2);
}

TEST(Tasks, ClearRemovesTasksAndTheOldCommentsFlag) {
    TCommentList list;
    list.Add();
    list.OldComments = true;
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.OldComments);
    EXPECT_EQ(list.GetActiveTask(), nullptr);
}

}  // namespace
}  // namespace kairon

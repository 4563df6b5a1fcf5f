/*
 * Tests how TCommentList and TCommentElement handle tasks in memory and in their binary stream.
 * The in-memory tests cover a task moving through its states, the rule for starting a task, Assign
 * and retry copies, and removal and lookup limited to a task's own list. The stream tests cover
 * three formats: untagged old comment lists that become consecutive tasks, version 1 and version 2
 * tagged blocks, and the version 2 form that saving writes. FixedClock pins every time stamp the
 * list takes from the clock. Byte fixtures are built with ByteBuilder rather than the list's
 * writer, so a reader and a writer that agree on a wrong layout still fail.
 */
#include "model/Tasks.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include "base/Guid.h"
#include "model/testing/ByteBuilder.h"
#include "base/testing/FixedClock.h"

namespace kairon {
namespace {

// Times count days, so kSecond is one 86,400th of a day and kNow + 1 is exactly one day later.
constexpr TDateTime kNow = 45292.5;
constexpr TDateTime kSecond = 1.0 / 86400;
// The stored form of kGuid below: its three leading fields little-endian, then its last eight
// bytes in order.
constexpr std::array<uint8_t, 16> kGuidBytes{0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xF0, 0xDE,
                                             1,    2,    3,    4,    5,    6,    7,    8};
const QUuid kGuid(0x12345678, 0x9ABC, 0xDEF0, 1, 2, 3, 4, 5, 6, 7, 8);
// A GUID whose first eight bytes are zero counts as missing.
constexpr std::array<uint8_t, 16> kEmptyGuidBytes{0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

// Takes the bytes by value because QBuffer needs a non-const array to read from.
void ReadList(QByteArray bytes, TCommentList& list) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader in(buffer);
    list.LoadFromStream(in);
    // A reader that stops early or skips a field leaves bytes behind and fails here.
    EXPECT_TRUE(in.AtEnd());
}

// The bytes SaveToStream produces, collected through a write-only buffer over a fresh array.
QByteArray Written(const TCommentList& list) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter out(buffer);
    list.SaveToStream(out);
    return bytes;
}

// A task block of version 1 or 2 as its field table lays it out.
ByteBuilder& TaggedTask(ByteBuilder& b, uint32_t tag, const std::array<uint8_t, 16>& guid,
                        bool success) {
    // Field order of a tagged block: tag, description, category, action item, started, finished,
    // priority, GUID and task type. Only version 2 adds a Success byte, and neither version has a
    // Created field.
    b.U32(tag).Str("long text").Str("cat").Str("title").F64(kNow).F64(kNow + 1).I32(4).Guid(guid)
        .U8(kTaskTypePublic);
    if (tag == kBlockTagVersion2) b.Flag(success);
    return b;
}

// AddTask stamps Created from the clock and gives the task a fresh GUID. Start and Finish take
// their times from the clock, and Cancel returns a finished task to not started.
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

    // The clock moves one day so that Finished can be told apart from Started.
    clock.Set(kNow + 1);
    task->Finish();
    EXPECT_EQ(task->Finished, kNow + 1);
    EXPECT_TRUE(task->IsFinished());
    EXPECT_FALSE(task->IsActive());
    EXPECT_TRUE(TCommentList::IsTaskStarted(*task));
    // Once the task is finished it no longer counts as active, so the list reports no active task.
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
            // Started alone makes a task active, and setting Finished as well makes it finished.
            if (state != NotStarted) task->Started = kNow;
            if (state == Finished) task->Finished = kNow + 1;
        }
        // Finished, but held by no list. The last case expects it may start, while a finished task
        // of the list itself may not.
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
    // The source carries the version 1 tag, yet the copy ends with kBlockTagVersion2, so Assign
    // does not carry the tag over.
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
    // Equals kNow because the clock never moved between Start and Finish.
    EXPECT_EQ(copy->Finished, kNow);
    // The copy came from Add rather than AddTask, and Assign leaves its Created at 0.
    EXPECT_EQ(copy->Created, 0);
    EXPECT_EQ(copy->Tag, kBlockTagVersion2);
}

// AddRetryCopy appends the retry at the end with a fresh GUID and copies the texts, priority and
// type. It clears both times and sets Success to true, leaving the failed task untouched.
TEST(Tasks, ARetryOfAFailedTaskIsANewTaskOfItsOwn) {
    FixedClock clock(kNow);
    TCommentList list;
    TCommentElement* failed = list.AddTask(QStringLiteral("long text"));
    failed->ActionItem = QStringLiteral("title");
    failed->Priority = 4;
    failed->TaskType = kTaskTypePublic;
    failed->Start();
    // Success is set false while the task is running, before Finish closes it.
    failed->Success = false;
    failed->Finish();
    const QUuid failedGuid = failed->GUID;

    const TCommentElement* retry = list.AddRetryCopy(*failed);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1), retry);
    EXPECT_NE(retry->GUID, failedGuid);
    EXPECT_FALSE(IsEmptyGuid(retry->GUID));
    EXPECT_EQ(retry->ActionItem, "title");
    EXPECT_EQ(retry->Description, "long text");
    EXPECT_EQ(retry->Priority, 4);
    EXPECT_EQ(retry->TaskType, kTaskTypePublic);
    EXPECT_EQ(retry->Started, 0);
    EXPECT_EQ(retry->Finished, 0);
    EXPECT_TRUE(retry->Success);
    // The failed task stays as it was.
    EXPECT_EQ(failed->GUID, failedGuid);
    EXPECT_TRUE(failed->IsFinished());
    EXPECT_FALSE(failed->Success);
}

TEST(Tasks, RemoveTakesOutOnlyATaskOfItsOwnList) {
    TCommentList list;
    TCommentElement* first = list.Add();
    TCommentElement* second = list.Add();
    TCommentElement* third = list.Add();
    TCommentElement stranger;

    // Neither a task of no list nor nullptr is removed, and the count stays at 3.
    EXPECT_FALSE(list.Remove(&stranger));
    EXPECT_FALSE(list.Remove(nullptr));
    ASSERT_EQ(list.Count(), 3);

    // Removing the middle task keeps the order of the other two.
    EXPECT_TRUE(list.Remove(second));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0), first);
    EXPECT_EQ(list.Items(1), third);
}

TEST(Tasks, FindByGUIDFindsOnlyATaskOfItsOwnList) {
    TCommentList list;
    list.Add();
    TCommentElement* second = list.Add();
    TCommentList other;
    other.Add();

    EXPECT_EQ(list.FindByGUID(second->GUID), second);
    EXPECT_TRUE(list.HasTask(second->GUID));
    // A task of another list is neither found nor reported by HasTask, even though the GUID is
    // valid.
    EXPECT_EQ(list.FindByGUID(other.Items(0)->GUID), nullptr);
    EXPECT_FALSE(list.HasTask(other.Items(0)->GUID));
}

TEST(Tasks, ClearRemovesTasksAndTheOldCommentsFlag) {
    TCommentList list;
    list.Add();
    // Set by hand to check that Clear also resets it, not only the tasks.
    list.OldComments = true;
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.OldComments);
    EXPECT_EQ(list.GetActiveTask(), nullptr);
}

// Old time-stamped comments become consecutive tasks: each started at its
// time stamp, finished one second before the next began, the last active.
TEST(Tasks, OldCommentsBecomeConsecutiveTasks) {
    // Worked example: with t2 = kNow + 0.5 and t3 = kNow + 2, the first task ends at t2 - kSecond,
    // the second at t3 - kSecond, and the third stays open.
    const TDateTime t1 = kNow, t2 = kNow + 0.5, t3 = kNow + 2;
    ByteBuilder b;
    // An untagged list: the count, then for each comment a string, a time stamp and a GUID.
    b.I32(3);
    // The expected action items show that "\r\n" and "\n\n" each become one space and a tab
    // becomes a space.
    b.Str("first\r\nline\tend").F64(t1).Guid(kGuidBytes);
    // Its first eight bytes are zero, so the reader must give this task a fresh GUID.
    b.Str("second").F64(t2).Guid(kEmptyGuidBytes);
    b.Str("\n\nthird").F64(t3).Guid(kGuidBytes);
    TCommentList list;
    ReadList(b.bytes, list);

    ASSERT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.OldComments);
    const struct {
        const char* actionItem;
        TDateTime started, finished;
    } expected[] = {{"first line end", t1, t2 - kSecond},
                    {"second", t2, t3 - kSecond},
                    {" third", t3, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TCommentElement& task = *list.Items(i);
        EXPECT_EQ(task.ActionItem, expected[i].actionItem);
        EXPECT_TRUE(task.Description.isEmpty());
        // An old comment's time stamp serves as both its Created and its Started time.
        EXPECT_EQ(task.Created, expected[i].started);
        EXPECT_EQ(task.Started, expected[i].started);
        // Compared within rounding because each finish is derived by subtracting a second in
        // floating point.
        EXPECT_DOUBLE_EQ(task.Finished, expected[i].finished);
        // Old comments keep the untagged tag and the default priority, and they read as
        // successful.
        EXPECT_EQ(task.Tag, kBlockTagUntagged);
        EXPECT_EQ(task.Priority, kDefaultTaskPriority);
        EXPECT_TRUE(task.Success);
    }
    EXPECT_EQ(list.Items(0)->GUID, kGuid);
    EXPECT_FALSE(IsEmptyGuid(list.Items(1)->GUID));
    EXPECT_EQ(list.GetActiveTask(), list.Items(2));
}

// With no later comment to end it, a lone old comment stays active.
TEST(Tasks, OneOldCommentBecomesAnActiveTask) {
    ByteBuilder b;
    b.I32(1).Str("note").F64(kNow).Guid(kGuidBytes);
    TCommentList list;
    ReadList(b.bytes, list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Items(0)->IsActive());
    EXPECT_EQ(list.Items(0)->Started, kNow);
}

TEST(Tasks, ReadsTaggedBlocks) {
    struct Case {
        const char* name;
        uint32_t tag;
        std::array<uint8_t, 16> guid;
        bool storedSuccess;
        bool success;
    };
    // TaggedTask writes Success only for version 2, so the stored false of the version 1 case
    // never reaches the stream and the task reads as successful.
    const Case cases[] = {
        {"version 1 has no Success: successful", kBlockTagVersion1, kGuidBytes, false, true},
        {"version 2 failed", kBlockTagVersion2, kGuidBytes, false, false},
        {"version 2 succeeded", kBlockTagVersion2, kGuidBytes, true, true},
        {"a missing GUID is replaced", kBlockTagVersion2, kEmptyGuidBytes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteBuilder b;
        b.I32(1);
        TaggedTask(b, c.tag, c.guid, c.storedSuccess);
        TCommentList list;
        ReadList(b.bytes, list);
        ASSERT_EQ(list.Count(), 1);
        const TCommentElement& task = *list.Items(0);
        // A tagged list is not marked as old comments.
        EXPECT_FALSE(list.OldComments);
        EXPECT_EQ(task.Tag, c.tag);
        EXPECT_EQ(task.Description, "long text");
        EXPECT_EQ(task.Category, "cat");
        EXPECT_EQ(task.ActionItem, "title");
        EXPECT_EQ(task.Started, kNow);
        EXPECT_EQ(task.Finished, kNow + 1);
        // Neither block version stores Created, so it reads as 0.
        EXPECT_EQ(task.Created, 0);
        EXPECT_EQ(task.Priority, 4);
        EXPECT_EQ(task.TaskType, kTaskTypePublic);
        EXPECT_EQ(task.Success, c.success);
        // A stored GUID is kept as it is, while an empty one only has to come back non-empty.
        if (c.guid == kGuidBytes) {
            EXPECT_EQ(task.GUID, kGuid);
        } else {
            EXPECT_FALSE(IsEmptyGuid(task.GUID));
        }
    }
}

// Saving writes version 2 blocks whatever the task holds. The bytes must match TaggedTask exactly,
// so the Created value set by AddTask is not written and reads back as 0.
TEST(Tasks, WritesVersion2BlocksWithoutCreated) {
    FixedClock clock(kNow);
    TCommentList list;
    TCommentElement* task = list.AddTask(QStringLiteral("long text"));
    task->GUID = kGuid;
    task->Category = QStringLiteral("cat");
    task->ActionItem = QStringLiteral("title");
    task->Started = kNow;
    task->Finished = kNow + 1;
    task->Priority = 4;
    task->TaskType = kTaskTypePublic;
    task->Success = false;

    ByteBuilder expected;
    expected.I32(1);
    TaggedTask(expected, kBlockTagVersion2, kGuidBytes, false);
    const QByteArray bytes = Written(list);
    EXPECT_EQ(bytes, expected.bytes);

    TCommentList read;
    ReadList(bytes, read);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Items(0)->Created, 0);
    EXPECT_FALSE(read.Items(0)->Success);
}

// A list whose count promises more than the stream holds fails with the
// read error, which the record reader handles.
TEST(Tasks, AListCutShortRaisesTheReadError) {
    ByteBuilder b;
    // The count is the largest int32, but only one comment follows, so the second read runs past
    // the end of the stream.
    b.I32(0x7FFFFFFF).Str("note").F64(kNow).Guid(kGuidBytes);
    QBuffer buffer(&b.bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader in(buffer);
    TCommentList list;
    EXPECT_THROW(list.LoadFromStream(in), EReadError);
}

}  // namespace
}  // namespace kairon

/*
 * Checks TLogReader against logs built in memory by the test source: where SeekDate lands around
 * its probes, what CurRecord and CurRecordToDo report for live and deleted entries, the bounds
 * errors, and that the position is kept across a change of log.
 */
#include "model/LogReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/Log.h"
#include "model/Tasks.h"
#include "model/testing/LogSourceFixture.h"

namespace kairon {
namespace {

constexpr double kDay0 = 45000.0;

// Each test gets a fresh source and a reader bound to it; the reader's position persists across
// OpenWith calls within a test.
class LogReaderTest : public ::testing::Test {
protected:
    TestLogSource source;
    TLogReader reader{source};
};

TEST_F(LogReaderTest, SeekDateLandsAfterTheLastRecordBegunByTheDate) {
    // One record a day, so the expected index is the number of records begun by the date: 39.5
    // lands at 40, after record 39.
    const struct {
        int count;
        double date;  // in days after the first record
        int32_t expected;
    } cases[] = {
        {100, 39.5, 40},     // between records 39 and 40
        {100, 39.0, 40},     // exactly at record 39
        {100, -1.0, 0},      // before the first record
        {100, 500.0, 100},   // after all: behind the last record
        {100, 99.0, 100},    // exactly at the last record
        {1200, 120.5, 121},  // no probe (1199, 699, 199) qualifies
        {1200, 700.5, 701},  // the probe 699 qualifies, the scan starts above it
        {1200, 5000.0, 1200}, {1, 5.0, 1}, {1, -1.0, 0}, {0, 5.0, 0},
    };
    for (const auto& c : cases) {
        source.OpenWith(DailyRecords(c.count, kDay0, 2));
        // Each case reopens the source and resets the position, so no case sees the previous one's
        // state.
        reader.Seek(-1);
        reader.SeekDate(kDay0 + c.date);
        EXPECT_EQ(reader.Index(), c.expected) << c.count << " records, date " << c.date;
    }
}

TEST_F(LogReaderTest, SeekDateSkipsRecordsOfDeletedEntries) {
    TestBytes bytes;
    // Record takes start, entry and duration; entry 9 has no tree node, so record 1 never
    // qualifies and the position lands after record 0.
    bytes.Header().Record(kDay0, 2, 10).Record(kDay0 + 1, 9, 10).Record(kDay0 + 2, 2, 10);
    source.OpenWith(bytes.data());
    reader.SeekDate(kDay0 + 1.5);  // record 1 began before, but has no entry
    EXPECT_EQ(reader.Index(), 1);
}

TEST_F(LogReaderTest, CurRecordBeforeTheFirstSeekIsAZeroRecord) {
    source.OpenWith(DailyRecords(3, kDay0, 2));
    const rLogRec rec = reader.CurRecord();
    // Index 0 comes from the default rLogRec, not from the reader's index_, which is still -1
    // before any Seek.
    EXPECT_EQ(rec.Index, 0);
    EXPECT_EQ(rec.Duration, 0);
    EXPECT_EQ(rec.StartTime, 0);
    EXPECT_TRUE(rec.Project.isEmpty() && rec.Description.isEmpty());
    EXPECT_EQ(reader.CurRecordToDo().TaskType, -1);
}

TEST_F(LogReaderTest, CurRecordAtCountFailsWithIndexOutOfBounds) {
    source.OpenWith(DailyRecords(3, kDay0, 2));
    // Seek does no range check; the error appears only when the record is read.
    reader.Seek(reader.Count());
    try {
        reader.CurRecord();
        FAIL() << "no error";
    } catch (const ELog& e) {
        EXPECT_STREQ(e.what(), "Index out of bounds");
    }
    EXPECT_THROW(reader.CurRecordToDo(), ELog);
}

TEST_F(LogReaderTest, CurRecordNamesTheEntryItsProjectAndLibraryPath) {
    // The workspace name lives on the tree entry, so CurRecord copies it from there.
    source.tree.writer->WorkspaceName = "notes.txt";
    TestBytes bytes;
    bytes.Header().Record(kDay0, 2, 11).Record(kDay0 + 1, 1, 12).Record(kDay0 + 2, 4, 13);
    source.OpenWith(bytes.data());

    reader.Seek(0);  // an application below a project
    rLogRec rec = reader.CurRecord();
    EXPECT_EQ(rec.Index, 0);
    EXPECT_EQ(rec.StartTime, kDay0);
    EXPECT_EQ(rec.Duration, 11);
    EXPECT_EQ(rec.Project, source.tree.alpha->GetShowAs());
    EXPECT_EQ(rec.Description, source.tree.writer->GetShowAs());
    // Library path parts joined by a backslash, escaped in the literal.
    EXPECT_EQ(rec.FullName, "Office\\Writer");
    EXPECT_EQ(rec.WorkspaceName, "notes.txt");

    reader.Seek(1);  // a project is its own project
    EXPECT_EQ(reader.CurRecord().Project, source.tree.alpha->GetShowAs());

    reader.Seek(2);  // no project above
    rec = reader.CurRecord();
    EXPECT_EQ(rec.Index, 2);
    EXPECT_TRUE(rec.Project.isEmpty());
}

TEST_F(LogReaderTest, ARecordOfADeletedEntryHasDurationMinusOneAndNoTask) {
    // The task starts before the record, yet the record's entry 9 does not exist, so CurRecordToDo
    // must still report no task.
    TCommentElement* task = source.tree.alpha->Tasks.Add();
    task->Started = kDay0 - 1;
    TestBytes bytes;
    bytes.Header().Record(kDay0, 9, 30);
    source.OpenWith(bytes.data());
    reader.Seek(0);
    const rLogRec rec = reader.CurRecord();
    EXPECT_EQ(rec.Duration, -1);
    EXPECT_EQ(rec.Index, 0);
    EXPECT_EQ(rec.StartTime, kDay0);
    EXPECT_TRUE(rec.Description.isEmpty());
    EXPECT_EQ(reader.CurRecordToDo().TaskType, -1);
}

TEST_F(LogReaderTest, AWalkBySeekIndexPlusOneVisitsEveryRecordOnce) {
    TestBytes bytes;
    bytes.Header()
        .Record(kDay0, 2, 10)
        .Record(kDay0 + 1, 9, 20)
        .Record(kDay0 + 2, 9, 30)
        .Record(kDay0 + 3, 2, 40);
    source.OpenWith(bytes.data());
    std::vector<int32_t> durations;
    reader.Seek(0);
    // The size cap stops the loop if the position ever failed to advance.
    while (reader.Index() < reader.Count() && durations.size() < 10) {
        const rLogRec rec = reader.CurRecord();
        durations.push_back(rec.Duration);
        reader.Seek(rec.Index + 1);
    }
    // Records of deleted entries are visited too, reported with -1 rather than skipped.
    EXPECT_EQ(durations, (std::vector<int32_t>{10, -1, -1, 40}));
}

TEST_F(LogReaderTest, ANegativePositionIsOutOfBounds) {
    source.OpenWith(DailyRecords(3, kDay0, 2));
    reader.Seek(-1);
    try {
        reader.CurRecord();
        FAIL() << "no error";
    } catch (const ELog& e) {
        EXPECT_STREQ(e.what(), "Index out of bounds");
    }
    EXPECT_THROW(reader.CurRecordToDo(), ELog);
}

TEST_F(LogReaderTest, CurRecordToDoCopiesTheTaskRunningAtTheRecordsStart) {
    TCommentElement* task = source.tree.alpha->Tasks.Add();
    task->Category = "Design";
    task->ActionItem = "Sketch";
    task->Description = "long text";
    task->TaskType = kTaskTypePublic;
    task->Priority = 4;
    // The task spans record 0's start by half a day on each side and finishes before record 1
    // begins.
    task->Started = kDay0 - 0.5;
    task->Finished = kDay0 + 0.5;
    task->Success = false;
    TestBytes bytes;
    bytes.Header().Record(kDay0, 2, 10).Record(kDay0 + 1, 2, 10);
    source.OpenWith(bytes.data());

    reader.Seek(0);
    const rTodoTask t = reader.CurRecordToDo();
    EXPECT_EQ(t.Category, "Design");
    EXPECT_EQ(t.ActionItem, "Sketch");
    EXPECT_EQ(t.Description, "long text");
    EXPECT_EQ(t.TaskType, kTaskTypePublic);
    EXPECT_EQ(t.Priority, 4);
    EXPECT_EQ(t.Started, kDay0 - 0.5);
    EXPECT_EQ(t.Finished, kDay0 + 0.5);
    EXPECT_EQ(t.Success, 0);

    reader.Seek(1);  // after the task finished
    EXPECT_EQ(reader.CurRecordToDo().TaskType, -1);
}

TEST_F(LogReaderTest, ThePositionSurvivesAnotherLogAndCallsWithoutAProjectFail) {
    source.OpenWith(DailyRecords(5, kDay0, 2));
    reader.Seek(3);
    // The second log still reaches index 3, so the old position reads a record of the new log.
    source.OpenWith(DailyRecords(10, kDay0, 1));
    EXPECT_EQ(reader.Index(), 3);
    EXPECT_EQ(reader.Count(), 10);
    EXPECT_EQ(reader.CurRecord().Duration, 63);

    source.Close();
    // Seek touches no log, so it works with no project open, while every reading call throws.
    reader.Seek(0);  // never fails
    EXPECT_THROW(reader.Count(), ENoOpenProject);
    EXPECT_THROW(reader.CurRecord(), ENoOpenProject);
    EXPECT_THROW(reader.SeekDate(kDay0), ENoOpenProject);
}

}  // namespace
}  // namespace kairon

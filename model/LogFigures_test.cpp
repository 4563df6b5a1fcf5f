/*
 * Tests ComputeLogFigures as the quick-info worker runs it. Each test writes a log of hand-made
 * records and computes through a reader of its own on the file and a snapshot of the tree, under a
 * clock fixed at noon. It then checks the figures and the statistics block they are written to.
 * The cases cover one computation from scratch, later ones that add only new records, a copy of
 * the block, a day change, a stored index the log no longer reaches, snapshots older than the tree
 * or the log, and cancellation.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "base/Clock.h"
#include "base/testing/FixedClock.h"
#include "model/CountedEntries.h"
#include "model/Log.h"
#include "model/LogFigures.h"
#include "model/LogFileReader.h"
#include "model/LogRecords.h"
#include "model/testing/LogFixtures.h"

namespace kairon {
namespace {

// A day number: the time of day is the fraction, so kNoon is half a day later and kMinute is
// 1/1440 of a day.
constexpr TDateTime kToday = 45301;           // 2024-01-10
constexpr TDateTime kNoon = kToday + 0.5;
constexpr TDateTime kYesterday = kToday - 1;
constexpr double kMinute = 1.0 / 1440;

struct Rec {
    TDateTime start;
    uint8_t k;  // TestGuid(k); 9 belongs to no entry
    int32_t duration;
};

enum class Entry { Alpha, Writer, Beta, Gamma };

class LogFiguresTest : public ::testing::Test {
protected:
    // Writes the header and records as raw bytes, then opens a TLog on them, so the file carries
    // the tag and is not converted; each call replaces the TLog.
    void WriteLog(const std::vector<Rec>& records) {
        TestBytes bytes;
        bytes.Header();
        for (const Rec& r : records) bytes.Record(r.start, r.k, r.duration);
        WriteFileBytes(LogName(), bytes.data());
        log = std::make_unique<TLog>(LogName(), tree.project);
    }
    void Append(const Rec& r) {
        TLogRec rec(&tree.project);
        rec.StartTime = r.start;
        rec.GUID = TestGuid(r.k);
        rec.Duration = r.duration;
        log->Append(rec);
        // The tests append only records that start after the last one, so a refusal here means the
        // log is short of what the test expects.
        ASSERT_FALSE(log->AppendRefused());
    }
    TPrjElement* Node(Entry e) {
        switch (e) {
            case Entry::Alpha: return tree.alpha;
            case Entry::Writer: return tree.writer;
            case Entry::Beta: return tree.beta;
            case Entry::Gamma: return tree.gamma;
        }
        return nullptr;
    }
    // As the quick-info worker computes: a reader of its own on the file
    // and a snapshot of the tree, here into Block.
    TLogFigures Compute(TPrjElement* node, TDynamicData& block) {
        // Now() reads the fixed clock, kNoon unless a test moves it; a nullopt fails the test and
        // yields zero figures.
        const std::optional<TLogFigures> figures = ComputeLogFigures(
            TLogFileReader(LogName()), TCountedEntries(tree.project, *node), Now(), block);
        EXPECT_TRUE(figures.has_value());
        return figures.value_or(TLogFigures{});
    }
    // Computing into the entry's own block carries its running totals from one call to the next.
    TLogFigures Compute(TPrjElement* node) { return Compute(node, node->Statistics); }
    QString LogName() const { return dir.filePath("work.log"); }

    QTemporaryDir dir;
    FixedClock clock{kNoon};
    LogTestTree tree;
    std::unique_ptr<TLog> log;
};

struct FiguresCase {
    const char* what;
    std::vector<Rec> records;
    Entry entry;
    int32_t recordCount, total, today, yesterday;
    std::vector<int> todayList;
    TDateTime firstUse, lastUse;
};

TEST_F(LogFiguresTest, FiguresOfOneComputation) {
    // Second case for Alpha: records 0, 1, 3 and 4 count, so 4 records and 10+20+30+40 = 100
    // seconds; today 30+40 = 70 as {4, 3}, yesterday 20. Fourth case: the record starts before
    // today, so the walk is already past today when it meets it and the whole 1200 seconds go to
    // yesterday, though 10 minutes fall after midnight.
    const std::vector<FiguresCase> cases{
        {"no records of the entry", {{kYesterday + 0.4, 1, 100}, {kToday + 0.1, 2, 50}},
         Entry::Gamma, 0, 0, 0, 0, {}, 0, 0},
        {"a project counts its descendants",
         {{kToday - 5, 1, 10}, {kYesterday + 0.5, 2, 20}, {kToday + 0.1, 3, 99},
          {kToday + 0.2, 2, 30}, {kToday + 0.3, 1, 40}},
         Entry::Alpha, 4, 100, 70, 20, {4, 3}, kToday - 5, kToday + 0.3},
        {"an application does not count its project's records",
         {{kToday + 0.1, 1, 40}, {kToday + 0.2, 2, 30}}, Entry::Writer, 1, 30, 30, 0, {1},
         kToday + 0.2, kToday + 0.2},
        {"yesterday 23:50 for 20 minutes counts whole in yesterday, not today",
         {{kYesterday + 23 * 60 * kMinute + 50 * kMinute, 2, 1200}}, Entry::Writer, 1, 1200, 0,
         1200, {}, kYesterday + (23 * 60 + 50) * kMinute,
         kYesterday + (23 * 60 + 50) * kMinute},
        {"record 0 alone is counted", {{kToday - 3, 2, 77}}, Entry::Writer, 1, 77, 0, 0, {},
         kToday - 3, kToday - 3},
        {"records of deleted entries are skipped",
         {{kToday + 0.1, 9, 500}, {kToday + 0.2, 2, 5}, {kToday + 0.3, 9, 500}}, Entry::Alpha, 1,
         5, 5, 0, {1}, kToday + 0.2, kToday + 0.2},
    };
    for (const FiguresCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every block is cleared, LastLogIndex 0, so each case counts from scratch.
        for (TPrjElement* node : {tree.alpha, tree.writer, tree.beta, tree.gamma})
            node->Statistics.Clear();
        WriteLog(c.records);
        const TLogFigures f = Compute(Node(c.entry));
        EXPECT_EQ(f.RecordCount, c.recordCount);
        EXPECT_EQ(f.TotalSeconds, c.total);
        EXPECT_EQ(f.TodaySeconds, c.today);
        EXPECT_EQ(f.YesterdaySeconds, c.yesterday);
        EXPECT_EQ(f.TodayList, c.todayList);
        EXPECT_DOUBLE_EQ(f.FirstUse, c.firstUse);
        EXPECT_DOUBLE_EQ(f.LastUse, c.lastUse);
        const TDynamicData& s = Node(c.entry)->Statistics;
        EXPECT_EQ(s.RecordCount, c.recordCount);
        EXPECT_EQ(s.TotalSeconds, c.total);
        EXPECT_EQ(s.YesterdaySeconds, c.yesterday);
        EXPECT_DOUBLE_EQ(s.ComputedOn, kNoon);
        // Store puts yesterday's seconds into slot 0 of the seven-day ring.
        EXPECT_EQ(s.Days.Days[0], static_cast<int32_t>(kYesterday));
        EXPECT_EQ(s.Days.Seconds[0], c.yesterday);
    }
}

TEST_F(LogFiguresTest, DeletedBadRecordsLeaveTheTotalsTheyWereCountedIn) {
    // Record 1 lasts 172801 seconds, one more than two days, so IsBadRecord finds it; record 2
    // counts for Alpha but not for Writer.
    WriteLog({{kToday - 10, 2, 100}, {kToday - 4, 2, 172801}, {kToday - 3, 1, 50}});
    ASSERT_EQ(Compute(tree.writer).TotalSeconds, 100 + 172801);
    ASSERT_EQ(Compute(tree.alpha).TotalSeconds, 100 + 172801 + 50);
    // Emptying the bad record recounts the entries that counted it: Writer drops to 100 in one
    // record, Alpha to 100 + 50.
    EXPECT_EQ(log->DeleteBadRecords(), 1);
    const TLogFigures writer = Compute(tree.writer);
    EXPECT_EQ(writer.TotalSeconds, 100);
    EXPECT_EQ(writer.RecordCount, 1);
    EXPECT_EQ(Compute(tree.alpha).TotalSeconds, 150);
}

TEST_F(LogFiguresTest, LaterComputationsAddOnlyNewRecords) {
    WriteLog({{kToday - 10, 2, 100}, {kToday - 4, 3, 9}, {kYesterday + 0.5, 2, 200},
              {kToday + 0.1, 2, 300}});
    // From scratch: Writer's records 0, 2 and 3 give 100+200+300 = 600; record 1 belongs to
    // another entry.
    TLogFigures f = Compute(tree.writer);
    EXPECT_EQ(f.RecordCount, 3);
    EXPECT_EQ(f.TotalSeconds, 600);
    EXPECT_EQ(tree.writer->Statistics.LastLogIndex, 3);

    // LastLogIndex 3 is the last record, so this computation starts from the stored totals and
    // adds nothing, while today and yesterday are counted again from the end.
    f = Compute(tree.writer);
    EXPECT_EQ(f.RecordCount, 3);
    EXPECT_EQ(f.TotalSeconds, 600);
    EXPECT_EQ(f.YesterdaySeconds, 200);
    EXPECT_EQ(f.TodaySeconds, 300);

    Append({kToday + 0.2, 2, 45});
    // Only record 4 is added: 600 + 45 = 645 in 4 records, and today 300 + 45 = 345.
    f = Compute(tree.writer);
    EXPECT_EQ(f.RecordCount, 4);
    EXPECT_EQ(f.TotalSeconds, 645);
    EXPECT_EQ(f.TodaySeconds, 345);
    EXPECT_EQ(f.TodayList, (std::vector<int>{4, 3}));
    EXPECT_DOUBLE_EQ(f.LastUse, kToday + 0.2);  // the last use follows the newest record
    EXPECT_DOUBLE_EQ(f.FirstUse, kToday - 10);
}

// A worker computes into a copy while the interface thread may save the
// entry's block; the entry's own block must not change under it, and the
// copy must continue the running totals as the block would.
TEST_F(LogFiguresTest, AComputationIntoACopyLeavesTheEntrysBlockAlone) {
    WriteLog({{kToday - 10, 2, 100}, {kYesterday + 0.5, 2, 200}, {kToday + 0.1, 2, 300}});
    Compute(tree.writer);
    Append({kToday + 0.2, 2, 45});
    tree.writer->Statistics.ActiveSeconds = 77;

    TDynamicData copy;
    // The copy starts from the block's running totals, so the walk adds only the appended record
    // 3.
    copy.AssignComputed(tree.writer->Statistics);
    const TLogFigures f = Compute(tree.writer, copy);

    EXPECT_EQ(copy.RecordCount, 4);
    EXPECT_EQ(copy.TotalSeconds, 645);
    EXPECT_EQ(copy.LastLogIndex, 3);
    // The entry's block still holds the first computation: 3 records up to index 2.
    EXPECT_EQ(tree.writer->Statistics.RecordCount, 3);
    EXPECT_EQ(tree.writer->Statistics.LastLogIndex, 2);
    EXPECT_EQ(f.TodaySeconds, 345);

    tree.writer->Statistics.AssignComputed(copy);
    EXPECT_EQ(tree.writer->Statistics.TotalSeconds, 645);
    EXPECT_EQ(tree.writer->Statistics.ActiveSeconds, 77);  // the live counter is not a figure
}

TEST_F(LogFiguresTest, YesterdayIsNotCountedTwiceAfterTheDayChanges) {
    WriteLog({{kYesterday + 0.3, 2, 111}, {kToday + 0.1, 2, 222}});
    Compute(tree.writer);
    EXPECT_EQ(tree.writer->Statistics.YesterdaySeconds, 111);

    // Next day: the old today is now yesterday, counted afresh as 222, and the old yesterday's 111
    // moves to the ring's second slot; the total only adds the new record, 111 + 222 + 5 = 338.
    clock.Set(kNoon + 1);
    Append({kToday + 1 + 0.2, 2, 5});
    const TLogFigures f = Compute(tree.writer);
    EXPECT_EQ(f.YesterdaySeconds, 222);
    EXPECT_EQ(f.TodaySeconds, 5);
    EXPECT_EQ(f.TotalSeconds, 338);
    const T7Days& days = tree.writer->Statistics.Days;
    EXPECT_EQ(days.Days[0], static_cast<int32_t>(kToday));
    EXPECT_EQ(days.Seconds[0], 222);
    EXPECT_EQ(days.Days[1], static_cast<int32_t>(kYesterday));
    EXPECT_EQ(days.Seconds[1], 111);
    // The average over the two days the ring holds, in integer division: 333 / 2 = 166.
    EXPECT_EQ(f.AveragePerDay, (222 + 111) / 2);
}

TEST_F(LogFiguresTest, AStoredIndexBeyondTheLogStartsOver) {
    WriteLog({{kToday - 2, 2, 10}, {kToday - 1.5, 2, 20}});
    TDynamicData& s = tree.writer->Statistics;
    // As after a purge that shortened the log: the stored totals are stale.
    s.LastLogIndex = 500;
    s.RecordCount = 900;
    s.TotalSeconds = 99999;
    s.LastUse = kToday - 100;
    const TLogFigures f = Compute(tree.writer);
    EXPECT_EQ(f.RecordCount, 2);
    EXPECT_EQ(f.TotalSeconds, 30);
    EXPECT_DOUBLE_EQ(f.LastUse, kToday - 1.5);
    EXPECT_EQ(s.LastLogIndex, 1);
}

TEST_F(LogFiguresTest, NewestRecordZeroKeepsTheNextComputationFromScratch) {
    WriteLog({{kToday - 2, 2, 10}});
    Compute(tree.writer);
    // The only record is index 0, and a stored 0 reads as a block that never saw the log, so the
    // next computation clears the block and counts record 0 once again.
    EXPECT_EQ(tree.writer->Statistics.LastLogIndex, 0);
    const TLogFigures f = Compute(tree.writer);
    EXPECT_EQ(f.RecordCount, 1);
    EXPECT_EQ(f.TotalSeconds, 10);
}

// A walk against a snapshot of the tree taken before the tree changed, into
// a copy of the block: it counts the tree of the snapshot, as a computation
// on that tree does, and leaves the tree's blocks alone.
TEST_F(LogFiguresTest, AWalkCountsTheTreeOfItsSnapshot) {
    WriteLog({{kToday - 10, 2, 100},
              {kToday - 4, 3, 9},
              {kYesterday + 0.5, 1, 200},
              {kToday + 0.1, 9, 300},
              {kToday + 0.2, 2, 45},
              {kToday + 0.3, 4, 1}});
    // The snapshot is taken while Writer is still under Alpha; moving it under Beta afterwards
    // does not change what the walk counts.
    const TCountedEntries entries(tree.project, *tree.alpha);
    TDynamicData block;
    tree.project.SetParentLocked(tree.writer, tree.beta);  // after the snapshot

    const std::optional<TLogFigures> walked =
        ComputeLogFigures(TLogFileReader(LogName()), entries, kNoon, block);

    EXPECT_EQ(tree.alpha->Statistics.RecordCount, 0);
    tree.project.SetParentLocked(tree.writer, tree.alpha);
    const TLogFigures f = Compute(tree.alpha);
    ASSERT_TRUE(walked.has_value());
    // Records 0, 2 and 4, of entries 1 and 2; the records of entries 3, 4 and 9 do not count.
    EXPECT_EQ(walked->RecordCount, 3);
    EXPECT_EQ(walked->RecordCount, f.RecordCount);
    EXPECT_EQ(walked->TotalSeconds, f.TotalSeconds);
    EXPECT_EQ(walked->TodaySeconds, f.TodaySeconds);
    EXPECT_EQ(walked->YesterdaySeconds, f.YesterdaySeconds);
    EXPECT_EQ(walked->TodayList, f.TodayList);
    EXPECT_EQ(walked->AveragePerDay, f.AveragePerDay);
    EXPECT_DOUBLE_EQ(walked->FirstUse, f.FirstUse);
    EXPECT_DOUBLE_EQ(walked->LastUse, f.LastUse);
    EXPECT_EQ(block.LastLogIndex, tree.alpha->Statistics.LastLogIndex);
    EXPECT_EQ(block.TotalSeconds, tree.alpha->Statistics.TotalSeconds);
}

// Records appended after the snapshot may name an entry it does not know: a
// walk leaves them to the next computation rather than step past them.
TEST_F(LogFiguresTest, AWalkStopsAtTheRecordsTheLogHeldAtItsSnapshot) {
    WriteLog({{kToday - 10, 2, 100}});
    const TCountedEntries entries(tree.project, *tree.alpha);
    // The reader and the snapshot are taken before entry 9 is added under Alpha and the two
    // records appended.
    TLogFileReader reader(LogName());
    TPrjElement* added =
        tree.project.AddElement(tree.library->FindByID(kTestSimpleAppID), tree.alpha);
    added->GUID = TestGuid(9);
    Append({kToday + 0.1, 9, 300});
    Append({kToday + 0.2, 2, 45});

    TDynamicData block;
    const std::optional<TLogFigures> walked = ComputeLogFigures(reader, entries, kNoon, block);
    ASSERT_TRUE(walked.has_value());
    // Only record 0 is counted: the walk reaches neither the record of entry 9 nor the later one
    // of entry 2.
    EXPECT_EQ(walked->TotalSeconds, 100);
    tree.alpha->Statistics.AssignComputed(block);

    const std::optional<TLogFigures> next =
        ComputeLogFigures(TLogFileReader(LogName()), TCountedEntries(tree.project, *tree.alpha),
                          kNoon, tree.alpha->Statistics);
    ASSERT_TRUE(next.has_value());
    // A fresh reader and snapshot count all three, with entry 9 now under Alpha: 100 + 300 + 45 =
    // 445.
    EXPECT_EQ(next->RecordCount, 3);
    EXPECT_EQ(next->TotalSeconds, 445);
}

// Records in memory, all of the writer's, that set Cancel when record
// CancelAt is read and note the lowest index read.
class CancellingRecords final : public ILogRecords {
public:
    CancellingRecords(int count, int cancelAt, std::atomic<bool>& cancel)
        : count_(count), cancelAt_(cancelAt), cancel_(cancel) {}
    int Count() const override { return count_; }
    // Every record is the Writer's and lasts 10 seconds, starting index minutes after three days
    // before today, so none is today's or yesterday's.
    TLogRec ReadAsStored(int index) const override {
        lowestRead = std::min(lowestRead, index);
        if (index == cancelAt_) cancel_ = true;
        TLogRec rec;
        rec.StartTime = kToday - 3 + index * kMinute;
        rec.GUID = TestGuid(2);
        rec.Duration = 10;
        return rec;
    }
    mutable int lowestRead = INT32_MAX;

private:
    int count_;
    int cancelAt_;
    std::atomic<bool>& cancel_;
};

TEST_F(LogFiguresTest, ACancelledWalkEndsAtTheNextRecordAndLeavesTheBlock) {
    const TCountedEntries entries(tree.project, *tree.writer);
    std::atomic<bool> cancel{false};
    const CancellingRecords records(1000, 600, cancel);
    TDynamicData block;
    // LastLogIndex 0 makes the computation start from scratch, so the walk would go down to record
    // 0 unless cancelled.
    block.LastLogIndex = 0;
    block.TotalSeconds = 77;

    EXPECT_FALSE(ComputeLogFigures(records, entries, kNoon, block, &cancel).has_value());

    // The walk reads 999 down to 600, where Cancel is set, and sees it before reading 599;
    // ComputedOn still 0 shows Store never ran.
    EXPECT_EQ(records.lowestRead, 600);
    EXPECT_EQ(block.TotalSeconds, 77);
    EXPECT_DOUBLE_EQ(block.ComputedOn, 0);
    // Set before the walk, nothing is read.
    const CancellingRecords again(1000, -1, cancel);
    // Cancel still holds true from the first call, and a CancelAt of -1 matches no index.
    EXPECT_FALSE(ComputeLogFigures(again, entries, kNoon, block, &cancel).has_value());
    EXPECT_EQ(again.lowestRead, INT32_MAX);
}

}  // namespace
}  // namespace kairon

/*
 * Runs one thread that appends 3000 one-second records through a TLog while a second measures
 * Count and reads three records per pass and a third sums a period around them. Each reader counts
 * in Torn any count that shrinks, any record that is neither empty nor exactly what was appended,
 * and any sum out of range. The finished file is then checked record by record.
 */
#include "model/Log.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <atomic>
#include <thread>

#include "model/testing/LogFixtures.h"

namespace kairon {
namespace {

constexpr double kBase = 45292.0;
constexpr int kRecords = 3000;

// Record I as the writer appends it; a reader checks every field against it.
double StartOf(int i) { return kBase + i / 86400.0; }
uint8_t EntryOf(int i) { return i % 2 == 0 ? 2 : 3; }

// Empty, or exactly the record that the writer appended at Index.
bool WholeOrEmpty(const TLogRec& rec, int index) {
    // Read clears a record whose entry is gone, so an empty one still counts as whole.
    if (rec.IsEmpty()) return true;
    return rec.StartTime == StartOf(index) && rec.GUID == TestGuid(EntryOf(index)) &&
           rec.Duration == 1 && rec.Reserved == index;
}

TEST(LogConcurrencyTest, ReadersSeeWholeRecordsWhileAnotherThreadAppends) {
    QTemporaryDir dir;
    LogTestTree tree;
    TLog log(dir.filePath("busy"), tree.project);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};

    std::thread writer([&] {
        for (int i = 0; i < kRecords; ++i) {
            TLogRec rec(&tree.project);
            rec.StartTime = StartOf(i);
            rec.GUID = TestGuid(EntryOf(i));
            rec.Duration = 1;
            rec.Reserved = i;
            log.Append(rec);
        }
        done.store(true);
    });
    std::thread reader([&] {
        int seen = 0;
        while (!done.load()) {
            const int count = log.Count();
            if (count < seen) ++torn;  // the log never shrinks here
            seen = count;
            if (count == 0) continue;
            // Newest, middle and first record: past 1024 records these lie in different read-ahead
            // blocks.
            for (const int index : {count - 1, count / 2, 0}) {
                if (!WholeOrEmpty(log.Read(index), index)) ++torn;
                ++reads;
            }
        }
    });
    std::thread scanner([&] {
        while (!done.load()) {
            // Every record lies within a day of kBase and lasts one second, so the sum stays in 0
            // .. 3000.
            const int64_t sum = log.SecondsInPeriod(false, kBase - 1, kBase + 1);
            if (sum < 0 || sum > kRecords) ++torn;
        }
    });
    writer.join();
    reader.join();
    scanner.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(reads.load(), 0);
    EXPECT_FALSE(log.AppendRefused());
    ASSERT_EQ(log.Count(), kRecords);
    // A 4-byte header plus 3000 records of 32 bytes is 96004 bytes, with no partial tail.
    EXPECT_EQ(QFileInfo(log.FileName()).size(), 4 + 32 * kRecords);
    for (int i = 0; i < kRecords; ++i) {
        const TLogRec rec = log.Read(i);
        if (rec.IsEmpty() || !WholeOrEmpty(rec, i)) {
            ADD_FAILURE() << "record " << i;
            break;
        }
    }
}

}  // namespace
}  // namespace kairon

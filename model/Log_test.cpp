/*
 * Exercises TLog on real files in a temporary folder. It covers file naming and the handling of
 * missing, tiny, older-layout and damaged-header files, then byte-exact storage, append refusal,
 * rewrites, reads after outside changes and bounds errors. It also covers repair with its backup
 * copy, continued period sums checked against brute force, task lookup, moving records and
 * truncation. Each fixture bundles the folder, a fixed clock at kNow, a recorder of user messages
 * and a LogTestTree. Records are built bound to that tree's project, and files hold a 4-byte
 * header followed by 32-byte records.
 */
#include "model/Log.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "base/FileErrors.h"
#include "model/Tasks.h"
#include "base/testing/FixedClock.h"
#include "model/testing/LogFixtures.h"
#include "base/testing/RecordingUserMessages.h"

namespace kairon {
namespace {

// Seconds per day, for writing second offsets as fractions of a day.
constexpr double kDay = 86400.0;
constexpr TDateTime kNow = 45292.5;  // 2024-01-01 12:00

// What a new or truncated log holds, and the reference for "nothing but the header".
QByteArray HeaderOnly() { return TestBytes().Header().data(); }

class LogTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QString LogPath() const { return Path("work.log"); }
    // Every call opens a new TLog on the same path, with entry checks against the fixture tree.
    std::unique_ptr<TLog> OpenLog() { return std::make_unique<TLog>(LogPath(), tree.project); }
    // The bytes are written before opening, so the constructor meets them as an existing file.
    std::unique_ptr<TLog> OpenLogWith(const QByteArray& bytes) {
        WriteFileBytes(LogPath(), bytes);
        return OpenLog();
    }
    QByteArray LogBytes() const { return ReadFileBytes(LogPath()); }
    TLogRec Rec(double start, uint8_t k, int32_t duration, int32_t reserved = 0) {
        TLogRec rec(&tree.project);
        rec.StartTime = start;
        rec.GUID = TestGuid(k);
        rec.Duration = duration;
        rec.Reserved = reserved;
        return rec;
    }
    // A sorted listing lets tests compare the whole folder and catch leftover copies or temporary
    // files.
    QStringList FilesInDir() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    FixedClock clock{kNow};
    RecordingUserMessages messages;
    LogTestTree tree;
};

TEST(LogFileNameTest, OnlyTheProgramsOwnLogNamesAreKeptOtherwiseLogIsAdded) {
    const struct {
        const char* given;
        const char* used;
    } cases[] = {
        {"x.log", "x.log"},
        {"x.~lg", "x.~lg"},
        {"x", "x.log"},
        {"x.abcd", "x.abcd.log"},
        {"/home/u/My Projects", "/home/u/My Projects.log"},
        {"report.doc", "report.doc.log"},
        {"/home/u/a.b/plan.txt", "/home/u/a.b/plan.txt.log"},
        {"x.LOG", "x.LOG.log"},
        {".log", ".log"},
        {"log", "log.log"},
    };
    // Only lowercase ".log" and ".~lg" are kept as they are: "x.LOG" still gets ".log" added. A
    // bare "log" is treated as a name without a suffix, while ".log" counts as one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(TLog::LogFileName(QString::fromUtf8(c.given)), QString::fromUtf8(c.used));
    }
}

// A path with no suffix gets ".log" added, and the new file holds only the header.
TEST_F(LogTest, OpeningAProjectPathCreatesItsLog) {
    TLog log(Path("Project"), tree.project);
    EXPECT_EQ(log.FileName(), Path("Project.log"));
    EXPECT_EQ(ReadFileBytes(Path("Project.log")), HeaderOnly());
}

// A project whose name looks like a document logs beside it, and the
// document is neither converted nor kept aside.
TEST_F(LogTest, AProjectNamedLikeADocumentLeavesTheDocumentAlone) {
    // Longer than the 4-byte header, so it does not fall among the tiny files that are silently
    // replaced.
    const QByteArray document("A letter that is not a log, longer than four bytes.");
    WriteFileBytes(Path("report.doc"), document);

    TLog log(Path("report.doc"), tree.project);
    EXPECT_EQ(log.FileName(), Path("report.doc.log"));
    EXPECT_EQ(ReadFileBytes(Path("report.doc")), document);
    EXPECT_EQ(ReadFileBytes(Path("report.doc.log")), HeaderOnly());
    // The exact listing shows that no ".preconvert" copy was made.
    EXPECT_EQ(FilesInDir(), (QStringList{"report.doc", "report.doc.log"}));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(LogTest, MissingEmptyAndTinyFilesBecomeAnEmptyLogSilently) {
    const struct {
        const char* name;
        bool exists;
        QByteArray bytes;
    } cases[] = {
        {"missing", false, {}},
        {"empty", true, {}},
        {"1 byte", true, QByteArray("\xAB", 1)},
        {"2 bytes", true, QByteArray("\xAB\xAA", 2)},
        {"3 bytes", true, QByteArray("\xAB\xAA\xAA", 3)},
    };
    // Every case is shorter than the 4-byte header. Each is opened silently as an empty log, with
    // no copy and no message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first because the previous case left a work.log behind.
        QFile::remove(LogPath());
        if (c.exists) WriteFileBytes(LogPath(), c.bytes);
        const auto log = OpenLog();
        EXPECT_EQ(LogBytes(), HeaderOnly());
        EXPECT_EQ(log->Count(), 0);
        EXPECT_EQ(log->HeaderTag(), kLogHeaderTag);
        EXPECT_EQ(FilesInDir(), QStringList{"work.log"});  // nothing kept aside, no ".new"
        EXPECT_TRUE(messages.messages.isEmpty());
    }
}

TEST_F(LogTest, AnOldLogIsConvertedAndTheOriginalKeptAside) {
    // Older-layout input. The record with Duration -1 and the 7 trailing bytes are expected to
    // vanish in conversion, while the record of no entry stays.
    const QByteArray old = TestBytes()
                               .OldRecord(45290.25, 2, 600, 11)
                               .OldRecord(45290.5, 3, -1, 12)
                               .OldRecord(45291.75, 9, 1200, 13)  // of no entry: carried over
                               .U8({1, 2, 3, 4, 5, 6, 7})         // not a whole record
                               .data();
    const auto log = OpenLogWith(old);

    EXPECT_EQ(LogBytes(), TestBytes()
                              .Header()
                              .Record(45290.25, 2, 600, 11)
                              .Record(45291.75, 9, 1200, 13)
                              .data());
    EXPECT_EQ(log->Count(), 2);
    // Reserved survives conversion, not only the time fields.
    EXPECT_EQ(log->Read(0).Reserved, 11);
    // The copy kept aside is byte-for-byte the unconverted file.
    EXPECT_EQ(ReadFileBytes(LogPath() + ".preconvert"), old);
    EXPECT_EQ(FilesInDir(), (QStringList{"work.log", "work.log.preconvert"}));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.contains(LogPath() + ".preconvert"));
}

TEST_F(LogTest, ALogWithADamagedHeaderKeepsItsRecordsAndTheOriginalUnderAFreeName) {
    QByteArray damaged = TestBytes().Header().Record(45290.25, 2, 600).Record(45290.5, 3, 60).data();
    // Zeroing the first byte spoils the header tag while the records stay valid.
    damaged[0] = '\0';
    // Takes the plain ".preconvert" name, so the copy must move on to ".preconvert1" and leave
    // this file alone.
    WriteFileBytes(LogPath() + ".preconvert", "earlier");
    const auto log = OpenLogWith(damaged);

    EXPECT_EQ(ReadFileBytes(LogPath() + ".preconvert1"), damaged);
    EXPECT_EQ(ReadFileBytes(LogPath() + ".preconvert"), QByteArray("earlier"));
    EXPECT_EQ(log->HeaderTag(), kLogHeaderTag);
    // Not read as older records: the header is written again, the records stay.
    EXPECT_EQ(LogBytes(),
              TestBytes().Header().Record(45290.25, 2, 600).Record(45290.5, 3, 60).data());
    EXPECT_EQ(log->Count(), 2);
    ASSERT_EQ(messages.messages.size(), 1);
    // A damaged header is reported as a warning, naming the file the original went to.
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(messages.messages[0].text.contains(LogPath() + ".preconvert1"));
}

// Each tail is shorter than a record. With tail 31 the file is 4 + 64 + 31 = 99 bytes, which still
// counts 2 records. The append writes at offset 68 and leaves a 100-byte file, with no trace of
// the tail.
TEST_F(LogTest, APartialTailIsNotCountedAndTheNextAppendOverwritesIt) {
    for (const int tail : {0, 1, 31}) {
        SCOPED_TRACE(tail);
        const QByteArray whole =
            TestBytes().Header().Record(kNow - 1, 1, 60).Record(kNow - 0.5, 2, 60).data();
        const auto log = OpenLogWith(whole + QByteArray(tail, '\xFF'));
        EXPECT_EQ(log->Count(), 2);
        log->Append(Rec(kNow - 0.25, 3, 30, 7));
        EXPECT_EQ(LogBytes(), whole + TestBytes().Record(kNow - 0.25, 3, 30, 7).data());
        EXPECT_EQ(log->Count(), 3);
    }
}

// The expected bytes are spelled out rather than built with Record, so the layout is pinned
// independently of the fixture's writer.
TEST_F(LogTest, RecordsAreStoredByteExact) {
    const auto log = OpenLog();
    log->Append(Rec(45292.5, 1, 3600, 0x01020304));
    const QByteArray expected = TestBytes()
                                    .Header()
                                    .U8({0x00, 0x00, 0x00, 0x00, 0x90, 0x1D, 0xE6, 0x40})
                                    .U8({0x01, 0x00, 0x00, 0x00, 0x22, 0x11, 0x44, 0x33})
                                    .U8({0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC})
                                    .U8({0x10, 0x0E, 0x00, 0x00})
                                    .U8({0x04, 0x03, 0x02, 0x01})
                                    .data();
    EXPECT_EQ(LogBytes(), expected);
}

TEST_F(LogTest, AppendIsRefusedOnlyWhenItEndsBeforeTheLastStart) {
    // The last start is 7 s after ten o'clock. A 7-second record from ten o'clock ends exactly
    // there, and one starting 8 s earlier ends a second short.
    const double tenOClock = 45292.0 + 36000 / kDay;
    const double lastStart = 45292.0 + 36007 / kDay;
    // The case is only meaningful while the raw sum misses the last start.
    ASSERT_LT(tenOClock + 7 / kDay, lastStart);
    const struct {
        const char* step;
        double start;
        uint8_t k;
        int32_t duration;
        bool refused;
        int count;
    } steps[] = {
        {"first append to an empty log", lastStart, 1, 10, false, 1},
        {"end equals the last start", tenOClock, 2, 7, false, 2},
        {"end a second before the last start", tenOClock - 8 / kDay, 2, 7, true, 2},
        {"a good append clears the flag", tenOClock + 100 / kDay, 3, 5, false, 3},
        {"a record of no entry", tenOClock + 200 / kDay, 9, 5, false, 4},
        {"an empty last record never refuses", tenOClock - 1, 1, 5, false, 5},
    };
    // The steps run in order on one log, and each depends on the records the previous ones left.
    // The "no entry" step stores a record that reads as empty, so the final append, ending well
    // before it, is still accepted.
    const auto log = OpenLog();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        log->Append(Rec(s.start, s.k, s.duration));
        EXPECT_EQ(log->AppendRefused(), s.refused);
        EXPECT_EQ(log->Count(), s.count);
        // A 4-byte header plus 32 bytes per record. A refused append leaves the size where it was.
        EXPECT_EQ(LogBytes().size(), 4 + 32 * s.count);
    }
}

// An arbitrary Reserved pattern must survive the Read and Rewrite round trip, and only record 0
// may change.
TEST_F(LogTest, RewriteReplacesOneRecordAndKeepsWhatWasRead) {
    const auto log = OpenLogWith(TestBytes()
                                     .Header()
                                     .Record(kNow - 1, 1, 60, 0x7EADBEEF)
                                     .Record(kNow - 0.5, 2, 60, 5)
                                     .data());
    TLogRec rec = log->Read(0);
    rec.Duration = 90;
    log->Rewrite(0, rec);
    EXPECT_EQ(LogBytes(), TestBytes()
                              .Header()
                              .Record(kNow - 1, 1, 90, 0x7EADBEEF)
                              .Record(kNow - 0.5, 2, 60, 5)
                              .data());
}

TEST_F(LogTest, ReadSeesEveryWriteMadeAfterAnEarlierRead) {
    const auto log = OpenLogWith(TestBytes()
                                     .Header()
                                     .Record(kNow - 3, 1, 10)
                                     .Record(kNow - 2, 2, 20)
                                     .Record(kNow - 1, 3, 30)
                                     .data());
    // All three records are read before any write, so the checks below fail if a read returns a
    // record as it was before Rewrite, Append or Truncate.
    for (int i = 0; i < 3; ++i) log->Read(i);

    log->Rewrite(1, Rec(kNow - 2, 5, 25));
    // GUID 5 belongs to gamma, so the result shows the rewritten GUID was resolved.
    EXPECT_EQ(log->Read(1).GetElement(), tree.gamma);
    EXPECT_EQ(log->Read(1).Duration, 25);

    log->Append(Rec(kNow, 1, 40));
    EXPECT_EQ(log->Read(3).Duration, 40);

    log->Truncate();
    // After Truncate, index 0 no longer exists.
    EXPECT_THROW(log->Read(0), ELog);

    log->Append(Rec(kNow, 2, 50));
    EXPECT_EQ(log->Read(0).Duration, 50);
    EXPECT_THROW(log->Read(1), ELog);
}

TEST_F(LogTest, ALogShortenedByAnotherProgramReadsOnlyUpToTheEndCountMeasured) {
    const auto log = OpenLogWith(TestBytes()
                                     .Header()
                                     .Record(kNow - 3, 1, 10)
                                     .Record(kNow - 2, 2, 20)
                                     .Record(kNow - 1, 3, 30)
                                     .data());
    for (int i = 0; i < 3; ++i) log->Read(i);

    // Shortened outside TLog to the header plus one record (36 bytes). Count measures the file
    // again and gives 1.
    ASSERT_TRUE(QFile::resize(LogPath(), kLogHeaderSize + kLogRecordSize));
    EXPECT_EQ(log->Count(), 1);
    EXPECT_EQ(log->Read(0).Duration, 10);
    for (int gone : {1, 2}) EXPECT_THROW(log->Read(gone), ELog) << gone;

    // What the other program writes after the cut is read, not the old record.
    QFile file(LogPath());
    // Append mode writes at the new end (offset 36), so index 1 now holds the 40-second record.
    ASSERT_TRUE(file.open(QIODevice::Append));
    const QByteArray again = TestBytes().Record(kNow - 0.5, 5, 40).data();
    ASSERT_EQ(file.write(again), again.size());
    file.close();
    EXPECT_EQ(log->Read(1).Duration, 40);
    EXPECT_THROW(log->Read(2), ELog);
}

TEST_F(LogTest, AnIndexOutsideTheWholeRecordsRaises) {
    const QByteArray bytes =
        TestBytes().Header().Record(kNow - 1, 1, 60).Record(kNow - 0.5, 2, 60).Zeros(20).data();
    const auto log = OpenLogWith(bytes);
    const TLogRec rec = Rec(kNow, 3, 1);
    const std::function<void()> calls[] = {
        [&] { log->Read(-1); },         [&] { log->Read(2); },
        [&] { log->Rewrite(-1, rec); }, [&] { log->Rewrite(2, rec); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        try {
            calls[i]();
            ADD_FAILURE() << "no error";
        } catch (const ELog& e) {
            EXPECT_STREQ(e.what(), "Index out of bounds");
        }
    }
    // Not one byte changed, so a failing Rewrite writes nothing.
    EXPECT_EQ(LogBytes(), bytes);
}

TEST_F(LogTest, ARecordOfNoEntryReadsAsEmpty) {
    const QByteArray bytes =
        TestBytes().Header().Record(kNow - 1, 9, 60, 3).Record(kNow - 0.5, 2, 60, 4).data();
    const auto log = OpenLogWith(bytes);
    // Stored with Reserved 3, yet it reads as fully empty, because the clearing happens in memory
    // only.
    const TLogRec orphan = log->Read(0);
    EXPECT_TRUE(orphan.IsEmpty());
    EXPECT_EQ(orphan.GetElement(), nullptr);
    const TLogRec known = log->Read(1);
    EXPECT_EQ(known.GetElement(), tree.writer);
    EXPECT_EQ(known.StartTime, kNow - 0.5);
    EXPECT_EQ(LogBytes(), bytes);  // reading changes nothing
}

TEST_F(LogTest, DeleteBadRecordsEmptiesImplausibleRecordsInPlace) {
    const struct {
        double start;
        uint8_t k;
        int32_t duration;
        bool emptied;
    } cases[] = {
        {kNow - 3, 1, 172800, false},
        {kNow - 3, 1, 172801, true},
        {kNow - 2, 2, -1, true},
        {kNow - 1, 9, -1, false},  // of no entry: reads as empty, left alone
        {kNow - 0.5, 3, 0, false},
        {kNow, 3, 10, false},
        {kNow + 60 / kDay, 3, 10, true},
        {std::nan(""), 3, 10, true},  // damaged: no number at all
        {-HUGE_VAL, 3, 10, true},
    };
    // Five cases are expected emptied: a duration over two days (172801 > 172800 s), a negative
    // duration on a real entry, a start 60 s after the clock, NaN and minus infinity. A record of
    // no entry is left alone even with Duration -1.
    TestBytes input;
    TestBytes expected;
    input.Header();
    expected.Header();
    for (const auto& c : cases) {
        // Reserved 77 on every record shows the kept ones stay untouched.
        input.Record(c.start, c.k, c.duration, 77);
        // Emptied records become 32 zero bytes in place, so the indexes of later records do not
        // shift.
        if (c.emptied) expected.Zeros(32);
        else expected.Record(c.start, c.k, c.duration, 77);
    }
    // A stale copy is already there, and the repair must replace it with the pre-repair bytes.
    WriteFileBytes(Path("work.log.~rp"), "an older copy");
    const auto log = OpenLogWith(input.data());
    EXPECT_EQ(log->DeleteBadRecords(), 5);
    EXPECT_EQ(LogBytes(), expected.data());
    // The copy taken before the repair brings back records a wrong clock condemned.
    EXPECT_EQ(ReadFileBytes(Path("work.log.~rp")), input.data());
    EXPECT_EQ(FilesInDir(), QStringList({"work.log", "work.log.~rp"}));
}

TEST_F(LogTest, ARepairWithNothingBadLeavesTheLogAndMakesNoCopy) {
    const QByteArray bytes =
        TestBytes().Header().Record(kNow - 1, 1, 60).Record(kNow - 0.5, 9, -1).data();
    const auto log = OpenLogWith(bytes);
    EXPECT_EQ(log->DeleteBadRecords(), 0);
    EXPECT_EQ(LogBytes(), bytes);
    EXPECT_EQ(FilesInDir(), QStringList({"work.log"}));
}

TEST_F(LogTest, ARepairWhoseCopyFailsEmptiesNothing) {
    const QByteArray bytes = TestBytes().Header().Record(kNow + 1, 1, 60).data();
    const auto log = OpenLogWith(bytes);
    // A folder in the copy's place: the copy cannot be renamed over it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("work.log.~rp"));
    EXPECT_THROW(log->DeleteBadRecords(), std::runtime_error);
    EXPECT_EQ(LogBytes(), bytes);
}

// A fresh log reports LastIndex 0. A sum over no records leaves it at -1.
TEST_F(LogTest, PeriodSumOfAnEmptyLogIsZero) {
    const auto log = OpenLog();
    EXPECT_EQ(log->LastIndex(), 0);
    EXPECT_EQ(log->SecondsInPeriod(false, kNow - 1, kNow), 0);
    EXPECT_EQ(log->LastIndex(), -1);
}

// A fixture of records in time order with gaps, in whole seconds from a
// base day, some of them of no entry; sums over it computed in seconds.
struct TimedRecord {
    int64_t start;  // seconds after kBase
    int32_t duration;
    uint8_t k;
};
constexpr double kBase = 45200.0;

// A fixed-seed linear congruential generator makes the same 700 records on every run. Durations
// run 1..900 s, gaps 0..599 s, and about one record in ten gets index 9, which has no entry.
TEST_F(LogTest, ContinuedPeriodSumsEqualBruteForceSums) {
    std::vector<TimedRecord> records;
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    int64_t at = 0;
    for (int i = 0; i < 700; ++i) {
        const auto duration = static_cast<int32_t>(1 + next(900));
        const uint8_t k = next(10) == 0 ? 9 : static_cast<uint8_t>(1 + next(5));
        records.push_back({at, duration, k});
        at += duration + next(600);
    }
    TestBytes bytes;
    bytes.Header();
    for (const TimedRecord& r : records) bytes.Record(kBase + r.start / kDay, r.k, r.duration);
    const auto log = OpenLogWith(bytes.data());

    // Three adjacent periods going back from near the end; the longest
    // reaches back over several blocks of reads.
    const int64_t end = at - 3000;
    // Bounds in descending order, giving the periods [end−1h, end], [end−4h, end−1h] and [end−60h,
    // end−4h]. After the first call, each continues from the previous one (p > 0).
    const int64_t bounds[] = {end, end - 3600, end - 4 * 3600, end - 60 * 3600};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const int64_t from = bounds[p + 1];
        const int64_t to = bounds[p];
        int64_t expected = 0;
        int stop = -1;
        for (int i = 0; i < static_cast<int>(records.size()); ++i) {
            const TimedRecord& r = records[static_cast<size_t>(i)];
            // Skipping here leaves records of no entry out of both the sum and the expected stop
            // index.
            if (r.k == 9) continue;  // reads as empty
            expected += std::max<int64_t>(
                0, std::min(r.start + r.duration, to) - std::max(r.start, from));
            // The expected LastIndex is the last counted record that starts at or before the
            // period's start.
            if (r.start <= from) stop = i;
        }
        EXPECT_EQ(log->SecondsInPeriod(p > 0, kBase + from / kDay, kBase + to / kDay), expected);
        EXPECT_EQ(log->LastIndex(), stop);
    }
}

// Task spans in hours from kNow: early −2..−1, overlapping −1.5..0, running from +2 with no
// finish, and elsewhere from −5 in beta. A record exactly on a start or finish counts as inside.
// Where two tasks cover a start, the one added later wins.
TEST_F(LogTest, TheTaskOfARecordIsTheLastOneRunningAtItsStart) {
    const auto hour = [](double h) { return kNow + h / 24; };
    TCommentElement* notStarted = tree.alpha->Tasks.AddTask("not started");
    TCommentElement* early = tree.alpha->Tasks.AddTask("early");
    early->Started = hour(-2);
    early->Finished = hour(-1);
    TCommentElement* overlapping = tree.alpha->Tasks.AddTask("overlapping");
    overlapping->Started = hour(-1.5);
    overlapping->Finished = hour(0);
    TCommentElement* running = tree.alpha->Tasks.AddTask("running");
    running->Started = hour(2);
    TCommentElement* elsewhere = tree.beta->Tasks.AddTask("elsewhere");
    elsewhere->Started = hour(-5);
    (void)notStarted;

    const struct {
        const char* name;
        uint8_t k;
        double start;
        TCommentElement* task;
    } cases[] = {
        {"finished, on the start", 2, hour(-2), early},
        {"two finished ones: the later in the list", 2, hour(-1.25), overlapping},
        {"finished, on the end", 1, hour(0), overlapping},
        {"between tasks", 2, hour(1), nullptr},
        {"before every task", 2, hour(-3), nullptr},
        {"active", 2, hour(3), running},
        {"another project", 3, hour(-1.25), elsewhere},
        {"no project above the entry", 4, hour(3), nullptr},
        {"no entry", 9, hour(3), nullptr},
    };
    const auto log = OpenLog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TLogRec rec = Rec(c.start, c.k, 60);
        EXPECT_EQ(log->FindTaskFor(rec), c.task);
        // With no task, the action item is an empty string.
        EXPECT_EQ(log->GetTaskActionItem(rec), c.task != nullptr ? c.task->ActionItem : QString());
    }
}

TEST_F(LogTest, MovingRecordsRenamesTheSourceRecordsAndDeletesItsSubtree) {
    const auto log = OpenLogWith(TestBytes()
                                     .Header()
                                     .Record(kNow - 4, 1, 10, 1)
                                     .Record(kNow - 3, 2, 20, 2)
                                     .Record(kNow - 2, 3, 30, 3)
                                     .Record(kNow - 1, 1, 40, 4)
                                     .data());
    // Records of alpha itself (GUID 1) take gamma's GUID 5, and their Reserved values stay.
    // Entries 1 and 2 are then gone from the project.
    log->MoveRecordsAndDelete(tree.alpha, tree.gamma);
    EXPECT_EQ(LogBytes(), TestBytes()
                              .Header()
                              .Record(kNow - 4, 5, 10, 1)
                              .Record(kNow - 3, 2, 20, 2)  // a child's record stays as it was
                              .Record(kNow - 2, 3, 30, 3)
                              .Record(kNow - 1, 5, 40, 4)
                              .data());
    EXPECT_EQ(tree.project.FindByGUID(TestGuid(1)), nullptr);
    EXPECT_EQ(tree.project.FindByGUID(TestGuid(2)), nullptr);
    EXPECT_EQ(tree.project.FindByGUID(TestGuid(5)), tree.gamma);
}

TEST_F(LogTest, TruncateLeavesTheHeaderAlone) {
    const auto log = OpenLogWith(
        TestBytes().Header().Record(kNow - 1, 1, 60).Record(kNow, 2, 60).Zeros(9).data());
    log->Truncate();
    EXPECT_EQ(LogBytes(), HeaderOnly());
    EXPECT_EQ(log->Count(), 0);
    log->Append(Rec(kNow - 2, 3, 5));
    EXPECT_EQ(log->Count(), 1);
    // Appending after Truncate starts again at index 0; GUID 3 resolves to beta.
    EXPECT_EQ(log->Read(0).GetElement(), tree.beta);
}

TEST_F(LogTest, AContinuedPeriodSumAfterTruncateStartsFromTheNewRecords) {
    const auto log = OpenLogWith(TestBytes()
                                     .Header()
                                     .Record(kNow - 0.3, 1, 60)
                                     .Record(kNow - 0.2, 2, 60)
                                     .Record(kNow - 0.1, 3, 60)
                                     .data());
    EXPECT_EQ(log->SecondsInPeriod(false, kNow - 1, kNow), 180);
    ASSERT_EQ(log->LastIndex(), 2);

    log->Truncate();
    // Truncate resets LastIndex, so the continued sum below counts only the new 30-second record,
    // not the three truncated ones.
    EXPECT_EQ(log->LastIndex(), 0);
    log->Append(Rec(kNow - 0.5, 3, 30));
    EXPECT_EQ(log->SecondsInPeriod(true, kNow - 1, kNow), 30);
}

TEST_F(LogTest, ALogThatCannotBeCreatedRaisesAndLeavesNothing) {
    // The folder does not exist, so creation raises EFCreateError and leaves the test folder
    // empty.
    EXPECT_THROW(TLog(Path("no such folder/work"), tree.project), EFCreateError);
    EXPECT_TRUE(FilesInDir().isEmpty());
}

}  // namespace
}  // namespace kairon

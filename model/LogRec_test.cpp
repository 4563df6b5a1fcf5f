/*
 * Checks TLogRec on its own: overlap seconds and their rounding, the guard against non-finite
 * times, a short stream read, partial reads of the older layout, the entry check in Assign, and
 * project lookup. Records that need entries are bound to a LogTestTree, whose GUIDs from
 * TestGuid(k) resolve to known elements. Index 9 has no entry in that tree throughout.
 */
#include "model/LogRec.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <cmath>

#include "model/testing/LogFixtures.h"

namespace kairon {
namespace {

// Seconds per day, so offsets in seconds can be written as fractions of a day.
constexpr double kDay = 86400.0;

TEST(LogRecTest, SecondsInsideIsTheOverlapRoundedHalfToEven) {
    LogTestTree tree;
    TLogRec rec(&tree.project);
    rec.StartTime = 1.0;
    rec.Duration = 3600;  // until 1.0 + 1/24
    // The record's own end, one hour (3600 s) after its start. Periods that only touch it at
    // either end must give 0.
    const double end = 1.0 + 1.0 / 24;
    struct Case {
        const char* name;
        double from;
        double to;
        int seconds;
    };
    // 1/256 day is exactly 337.5 s and 3/256 day exactly 1012.5 s.
    const Case cases[] = {
        {"period before", 0.5, 0.9, 0},
        {"period ends where the record starts", 0.5, 1.0, 0},
        {"period starts where the record ends", end, end + 1, 0},
        {"period after", end + 0.1, end + 0.2, 0},
        {"record inside the period", 0.0, 2.0, 3600},
        {"period inside the record", 1.0 + 600 / kDay, 1.0 + 1500 / kDay, 900},
        {"period over the record's start", 0.9, 1.0 + 120 / kDay, 120},
        {"period over the record's end", 1.0 + 3000 / kDay, 1.5, 600},
        {"half rounded up to even", 1.0, 1.0 + 1.0 / 256, 338},
        {"half rounded down to even", 1.0, 1.0 + 3.0 / 256, 1012},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE names the failing case, because all cases share one record.
        EXPECT_EQ(rec.SecondsInside(c.from, c.to), c.seconds);
    }
}

// Only StartTime changes between cases. An infinite start is caught by the guard before any
// arithmetic, even with an infinite period end.
TEST(LogRecTest, SecondsInsideIsZeroWhenATimeIsNoFiniteNumber) {
    LogTestTree tree;
    TLogRec rec(&tree.project);
    rec.Duration = 3600;
    const double nan = std::nan("");
    const struct {
        const char* name;
        double start, from, to;
    } cases[] = {
        {"start", nan, 0.0, 2.0},
        {"period start", 1.0, nan, 2.0},
        {"period end", 1.0, 0.0, nan},
        {"infinite start", HUGE_VAL, 0.0, HUGE_VAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rec.StartTime = c.start;
        EXPECT_EQ(rec.SecondsInside(c.from, c.to), 0);
    }
}

TEST(LogRecTest, ShortStreamClearsTheRecordAndRaises) {
    LogTestTree tree;
    // Only 20 of the record's 32 bytes remain, so the read comes up short.
    QByteArray bytes = TestBytes().Record(45292.5, 2, 60, 5).data().left(20);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    TLogRec rec(&tree.project);
    // Non-zero fields before the read show that the failure clears them rather than leaving them
    // as they were.
    rec.StartTime = 1;
    rec.Duration = 2;
    rec.Reserved = 3;
    rec.GUID = TestGuid(2);
    EXPECT_THROW(rec.LoadFromStream(stream), ELog);
    EXPECT_TRUE(rec.IsEmpty());
}

TEST(LogRecTest, ReadOldTakesOnlyWholeFieldsAndZeroesTheRest) {
    // The final checks expect the fixture to write TestGuid(0xEE) and -7 into the two trailing
    // old-layout fields.
    const QByteArray full = TestBytes().OldRecord(45292.25, 9, 77, 13).data();
    struct Case {
        int available;
        double start;
        bool guid;
        int32_t duration;
        int32_t reserved;
        bool oldFields;
    };
    // Worked against the offsets: 30 bytes cover Duration (24..28) but not Reserved (28..32); 26
    // bytes cover GUID (8..24) but not Duration; 7 bytes fall short of StartTime (0..8). Only the
    // full 52 bytes reach the old fields at 32 and 48.
    const Case cases[] = {
        {52, 45292.25, true, 77, 13, true},
        {30, 45292.25, true, 77, 0, false},  // Reserved cut in half
        {26, 45292.25, true, 0, 0, false},   // Duration cut in half
        {7, 0, false, 0, 0, false},          // StartTime cut short
        {0, 0, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available);
        QByteArray bytes = full.left(c.available);
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        // A default record has no project, which is fine because ReadOld does no entry check.
        TLogRec rec;  // filled with leftovers of an earlier record
        rec.StartTime = 5;
        rec.GUID = TestGuid(1);
        rec.Duration = 6;
        rec.Reserved = 7;
        rec.OldGUID = TestGuid(2);
        rec.OldValue = 8;
        rec.ReadOld(stream);
        EXPECT_EQ(rec.StartTime, c.start);
        EXPECT_EQ(rec.GUID, c.guid ? TestGuid(9) : QUuid());
        EXPECT_EQ(rec.Duration, c.duration);
        EXPECT_EQ(rec.Reserved, c.reserved);
        EXPECT_EQ(rec.OldGUID, c.oldFields ? TestGuid(0xEE) : QUuid());
        EXPECT_EQ(rec.OldValue, c.oldFields ? -7 : 0);
    }
}

// GUID 2 resolves in the tree; the copy with GUID 9 does not, so assigning it must clear the
// target.
TEST(LogRecTest, AssignPassesTheEntryCheck) {
    LogTestTree tree;
    TLogRec known(&tree.project);
    known.StartTime = 45292.5;
    known.GUID = TestGuid(2);
    known.Duration = 30;
    known.Reserved = 4;
    // Copy-constructed, so it keeps the same Project and differs only in GUID.
    TLogRec unknown = known;
    unknown.GUID = TestGuid(9);

    TLogRec copy(&tree.project);
    copy.Assign(&known);
    EXPECT_EQ(copy.StartTime, 45292.5);
    EXPECT_EQ(copy.GUID, TestGuid(2));
    EXPECT_EQ(copy.Duration, 30);
    EXPECT_EQ(copy.Reserved, 4);
    EXPECT_EQ(copy.GetElement(), tree.writer);
    // Entry 2 sits below project alpha, so GetProject walks up from the entry.
    EXPECT_EQ(copy.GetProject(), tree.alpha);

    copy.Assign(&unknown);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.GetElement(), nullptr);

    // Made non-empty first, so the check that follows shows nullptr clears it.
    copy.Assign(&known);
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.IsEmpty());
}

// Entry 4 exists but has no project above it. It must give nullptr the same way as index 9, which
// has no entry at all.
TEST(LogRecTest, ProjectOfARecordIsItsEntryOrTheNearestProjectAbove) {
    LogTestTree tree;
    struct Case {
        uint8_t k;
        TPrjElement* project;
    };
    const Case cases[] = {
        {1, tree.alpha},   // a project itself
        {2, tree.alpha},   // an application below it
        {4, nullptr},      // no project above
        {9, nullptr},      // no entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        TLogRec rec(&tree.project);
        rec.GUID = TestGuid(c.k);
        EXPECT_EQ(rec.GetProject(), c.project);
    }
}

}  // namespace
}  // namespace kairon

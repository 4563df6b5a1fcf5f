/*
 * Checks the statistics model against its stored layout and its rules. ByteBuilder assembles each
 * block version field by field from one set of distinct values, and each block is followed by a
 * sentinel word that proves the reader stopped exactly at the block's end. The ring tests run
 * table cases through Put and compare every slot and the average. The write test fills a
 * TDynamicData with the same values and expects the exact version-2 bytes that the read test
 * accepts.
 */
#include "model/Statistics.h"

#include <QBuffer>

#include <vector>

#include <gtest/gtest.h>

#include "model/testing/ByteBuilder.h"

namespace kairon {
namespace {

// The base day number; the tests add fractions and offsets to it to produce dates that Put
// truncates to whole days.
constexpr int32_t kDay = 45292;  // 2024-01-01
// Read back after each block: any other value means the load consumed too few or too many bytes.
constexpr int32_t kSentinel = 0x5EB71E1;

// The computation from the log starts with Clear while the activity thread
// goes on counting: the live counter must survive it, Init resets it too.
TEST(Statistics, ClearKeepsTheLiveCounterAndInitResetsIt) {
    TDynamicData data;
    data.ActiveSeconds = 42;
    data.Reserved1 = 1;
    data.Reserved3 = 3;
    data.FirstUse = 45000;
    data.LastUse = 45001;
    data.ComputedOn = 45002;
    data.RecordCount = 5;
    data.TotalSeconds = 6;
    data.YesterdaySeconds = 7;
    data.LastLogIndex = 8;
    data.Reserved4 = 9;
    data.Days.Days[0] = 45000;
    data.Days.Seconds[6] = 10;
    // A tag other than the default shows that Clear leaves Tag alone, while the later Init resets
    // it to version 2.
    data.Tag = kBlockTagUntagged;

    data.Clear();
    EXPECT_EQ(data.ActiveSeconds.load(), 42);
    EXPECT_EQ(data.Reserved1, 1);
    EXPECT_EQ(data.Reserved3, 3);
    EXPECT_EQ(data.Tag, kBlockTagUntagged);
    for (double value : {data.FirstUse, data.LastUse, data.ComputedOn}) EXPECT_EQ(value, 0);
    for (int32_t value :
         {data.RecordCount, data.TotalSeconds, data.YesterdaySeconds, data.LastLogIndex,
          data.Reserved4, data.Days.Days[0], data.Days.Seconds[6]})
        EXPECT_EQ(value, 0);

    data.Init();
    EXPECT_EQ(data.ActiveSeconds.load(), 0);
    EXPECT_EQ(data.Reserved1, 0);
    EXPECT_EQ(data.Reserved3, 0);
    EXPECT_EQ(data.Tag, kBlockTagVersion2);
}

TEST(Statistics, SevenDayRing) {
    struct Put {
        int32_t seconds;
        TDateTime date;
    };
    struct Case {
        const char* name;
        std::vector<Put> puts;
        std::vector<int32_t> days;  // newest first; the rest must be 0
        std::vector<int32_t> seconds;
        int32_t average;
    };
    // Each case lists its Put calls, the expected days and seconds newest first, and the average.
    // In the eight-day case the first day falls out and the remaining seven hold 350 seconds over
    // a span of 7 days, which gives 50.
    const Case cases[] = {
        {"empty ring", {}, {}, {}, 0},
        {"a later day shifts, the gap counts as a day without seconds",
         {{100, kDay + 0.3}, {50, kDay + 2.9}}, {kDay + 2, kDay}, {50, 100}, 50},
        {"an older day is ignored", {{100, kDay}, {70, kDay - 1}}, {kDay}, {100}, 100},
        {"the same day again replaces its total", {{100, kDay + 0.1}, {70, kDay + 0.8}},
         {kDay}, {70}, 70},
        {"the oldest of eight days falls out",
         {{10, kDay}, {20, kDay + 1}, {30, kDay + 2}, {40, kDay + 3}, {50, kDay + 4},
          {60, kDay + 5}, {70, kDay + 6}, {80, kDay + 7}},
         {kDay + 7, kDay + 6, kDay + 5, kDay + 4, kDay + 3, kDay + 2, kDay + 1},
         {80, 70, 60, 50, 40, 30, 20},
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T7Days ring;
        for (const Put& put : c.puts) ring.Put(put.seconds, put.date);
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(ring.Days[i], i < c.days.size() ? c.days[i] : 0) << i;
            EXPECT_EQ(ring.Seconds[i], i < c.seconds.size() ? c.seconds[i] : 0) << i;
        }
        EXPECT_EQ(ring.AveragePerDay(), c.average);
    }
}

// Days out of order (only a damaged file holds them) give a span that is
// not positive: the average is 0 instead of a division by it.
TEST(Statistics, AverageOfAnUnorderedRingIsZero) {
    T7Days ring;
    // The oldest used slot is index 1, so the span is kDay - (kDay + 5) + 1 = -4, and the average
    // must come out as 0.
    ring.Days = {kDay, kDay + 5, 0, 0, 0, 0, 0};
    ring.Seconds = {100, 100, 0, 0, 0, 0, 0};
    EXPECT_EQ(ring.AveragePerDay(), 0);
}

struct StatisticsValues {
    TDateTime firstUse, lastUse, computedOn;
    int32_t active, reserved1, reserved2, reserved3;
    int32_t lastLogIndex, total, yesterday, reserved4, recordCount;
};

// All values are distinct and non-zero, so a field read into the wrong member, or not read at all,
// shows up as a mismatch.
constexpr StatisticsValues kValues{kDay + 0.25, kDay + 3.5, kDay + 4.75, 5400, 11, 12, 13,
                                   321, 7200, 3600, 14, 42};

// The block as its field table lays it out, up to (and without) the ring.
ByteBuilder StatisticsBlock(uint32_t tag, bool withLogFields) {
    ByteBuilder b;
    if (tag != 0) b.U32(tag);
    b.F64(kValues.firstUse).I32(kValues.active).I32(kValues.reserved1).I32(kValues.reserved2)
        .I32(kValues.reserved3);
    if (withLogFields) {
        b.F64(kValues.lastUse).F64(kValues.computedOn).I32(kValues.lastLogIndex)
            .I32(kValues.total).I32(kValues.yesterday).I32(kValues.reserved4)
            .I32(kValues.recordCount);
    }
    return b;
}

ByteBuilder& Ring(ByteBuilder& b) {
    // The ring holds 100, 200 and 300 seconds over days kDay to kDay + 4, so its average is 600 /
    // 5 = 120.
    for (int32_t day : {kDay + 4, kDay + 3, kDay, 0, 0, 0, 0}) b.I32(day);
    for (int32_t seconds : {300, 200, 100, 0, 0, 0, 0}) b.I32(seconds);
    return b;
}

TEST(Statistics, ReadsEveryBlockVersion) {
    struct Case {
        const char* name;
        QByteArray block;
        qsizetype size;
        uint32_t tag;
        bool logFields;
        bool ring;
    };
    // The block is held in a named variable because Ring takes a non-const reference and appends
    // to it.
    ByteBuilder v2 = StatisticsBlock(kBlockTagVersion2, true);
    const Case cases[] = {
        {"version 0", StatisticsBlock(0, false).bytes, 24, kBlockTagUntagged, false, false},
        {"version 1", StatisticsBlock(kBlockTagVersion1, true).bytes, 64, kBlockTagVersion1, true,
         false},
        {"version 2", Ring(v2).bytes, 120, kBlockTagVersion2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.block.size(), c.size);
        // The sentinel is appended after the block, so the size check above still measures the
        // block alone.
        QByteArray bytes = c.block + ByteBuilder().I32(kSentinel).bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TBinaryReader in(buffer);

        // These stale values would survive only if LoadFromStream skipped its Init, and they would
        // then break the zero expectations for versions 0 and 1.
        TDynamicData data;  // what a previous read left must not survive
        data.LastUse = 1;
        data.RecordCount = 99;
        data.Days.Put(5, kDay + 10);
        data.LoadFromStream(in);

        EXPECT_EQ(in.ReadInt32(), kSentinel);  // the block ends where its version says
        EXPECT_EQ(data.Tag, c.tag);
        EXPECT_EQ(data.FirstUse, kValues.firstUse);
        EXPECT_EQ(data.ActiveSeconds.load(), kValues.active);
        EXPECT_EQ(data.Reserved1, kValues.reserved1);
        EXPECT_EQ(data.Reserved2, kValues.reserved2);
        EXPECT_EQ(data.Reserved3, kValues.reserved3);
        EXPECT_EQ(data.LastUse, c.logFields ? kValues.lastUse : 0);
        EXPECT_EQ(data.ComputedOn, c.logFields ? kValues.computedOn : 0);
        EXPECT_EQ(data.LastLogIndex, c.logFields ? kValues.lastLogIndex : 0);
        EXPECT_EQ(data.TotalSeconds, c.logFields ? kValues.total : 0);
        EXPECT_EQ(data.YesterdaySeconds, c.logFields ? kValues.yesterday : 0);
        EXPECT_EQ(data.Reserved4, c.logFields ? kValues.reserved4 : 0);
        EXPECT_EQ(data.RecordCount, c.logFields ? kValues.recordCount : 0);
        EXPECT_EQ(data.Days.Days[0], c.ring ? kDay + 4 : 0);
        EXPECT_EQ(data.Days.Seconds[2], c.ring ? 100 : 0);
        // 120 is the ring's 600 seconds over its five-day span; the blocks without a ring give 0.
        EXPECT_EQ(data.Days.AveragePerDay(), c.ring ? 120 : 0);
    }
}

TEST(Statistics, WritesTheVersion2Block) {
    TDynamicData data;
    // Starting from the untagged value shows that SaveToStream itself sets Tag to version 2.
    data.Tag = kBlockTagUntagged;
    data.FirstUse = kValues.firstUse;
    data.LastUse = kValues.lastUse;
    data.ComputedOn = kValues.computedOn;
    data.ActiveSeconds = kValues.active;
    data.Reserved1 = kValues.reserved1;
    data.Reserved2 = kValues.reserved2;
    data.Reserved3 = kValues.reserved3;
    data.LastLogIndex = kValues.lastLogIndex;
    data.TotalSeconds = kValues.total;
    data.YesterdaySeconds = kValues.yesterday;
    data.Reserved4 = kValues.reserved4;
    data.RecordCount = kValues.recordCount;
    // Putting the days in ascending order builds the same newest-first ring that Ring writes: kDay
    // + 4 with 300, kDay + 3 with 200, kDay with 100.
    data.Days.Put(100, kDay);
    data.Days.Put(200, kDay + 3);
    data.Days.Put(300, kDay + 4);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter out(buffer);
    data.SaveToStream(out);

    ByteBuilder expected = StatisticsBlock(kBlockTagVersion2, true);
    // 120 bytes: the 4-byte tag, 24 bytes of version-0 fields, 36 bytes of log fields and the
    // 56-byte ring.
    EXPECT_EQ(bytes.size(), 120);
    EXPECT_EQ(bytes, Ring(expected).bytes);
    EXPECT_EQ(data.Tag, kBlockTagVersion2);
}

}  // namespace
}  // namespace kairon

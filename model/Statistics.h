#pragma once
// Usage statistics of a tree entry: the live active-seconds counter that the
// activity thread adds to, the figures computed from the log, and the totals
// of the last seven days.
//
// Stored block, little-endian, three versions:
//   version 0 (24 bytes, untagged): FirstUse f64, ActiveSeconds i32,
//     Reserved1..3 3 x i32;
//   version 1 (64 bytes): tag 0xAAAAAAAB, the version-0 fields, LastUse f64,
//     ComputedOn f64, LastLogIndex, TotalSeconds, YesterdaySeconds,
//     Reserved4, RecordCount (i32 each);
//   version 2 (120 bytes): tag 0xAAAAAAAC, the version-1 fields, then the
//     seven-day ring (56 bytes).
// The writer always writes version 2.
#include <array>
#include <atomic>
#include <cstdint>

#include "base/BinaryStream.h"
#include "model/BlockTags.h"
#include "base/DateTime.h"

namespace kairon {

// The last seven day totals. Index 0 is the newest day; an unused slot holds
// day 0 and 0 seconds.
class T7Days {
public:
    static constexpr int kDays = 7;

    std::array<int32_t, kDays> Days{};     // whole day numbers (truncated date values)
    std::array<int32_t, kDays> Seconds{};

    void Clear();
    // Records the total of the day of Date. A day older than the newest one
    // is ignored; a newer day shifts the ring (the oldest falls out); the
    // newest day again replaces its total.
    void Put(int32_t seconds, TDateTime date);
    // The seconds summed over the ring divided by the days from the oldest
    // used slot to the newest, both counted; 0 when that span is not
    // positive.
    int32_t AveragePerDay() const;

    // Seven day numbers, then seven totals (56 bytes).
    void LoadFromStream(TBinaryReader& in);
    void SaveToStream(TBinaryWriter& out) const;
};

class TDynamicData {
public:
    TDateTime FirstUse = 0;
    TDateTime LastUse = 0;                  // start of the latest log record
    std::atomic<int32_t> ActiveSeconds{0};  // added to by the activity thread
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;
    int32_t Reserved3 = 0;
    uint32_t Tag = kBlockTagVersion2;       // version of the block last read
    int32_t RecordCount = 0;                // log records counted
    int32_t TotalSeconds = 0;               // seconds of the counted records
    int32_t YesterdaySeconds = 0;
    int32_t LastLogIndex = 0;               // 0: the next computation starts from scratch
    TDateTime ComputedOn = 0;               // date and time of the last computation
    int32_t Reserved4 = 0;
    T7Days Days;

    TDynamicData() { Init(); }
    TDynamicData(const TDynamicData&) = delete;
    TDynamicData& operator=(const TDynamicData&) = delete;

    // Resets everything, the live counter included.
    void Init();
    // Resets the computed figures; ActiveSeconds and Reserved1..3 are kept.
    void Clear();

    // Init, then the block in any version. A block that opens with neither
    // tag is the untagged version 0: its first four bytes are data.
    void LoadFromStream(TBinaryReader& in);
    // Writes the version-2 block; Tag becomes its tag.
    void SaveToStream(TBinaryWriter& out);
    // Takes the computed figures of Source (the fields Clear resets); the
    // live counter, the reserved words and the tag stay as they are.
    void AssignComputed(const TDynamicData& source);
};

}  // namespace kairon

#pragma once
// Usage statistics of a tree entry: the live active-seconds counter that the
// activity thread adds to, the figures computed from the log, and the totals
// of the last seven days.
#include <array>
#include <atomic>
#include <cstdint>

#include "model/BlockTags.h"
#include "model/DateTime.h"

namespace kairon {

// The last seven day totals. Index 0 is the newest day; an unused slot holds
// day 0 and 0 seconds.
class T7Days {
public:
    std::array<int32_t, 7> Days{};     // whole day numbers (truncated date values)
    std::array<int32_t, 7> Seconds{};

    void Clear();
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
    TDateTime ComputedOn = 0;               // day of the last computation
    int32_t Reserved4 = 0;
    T7Days Days;

    TDynamicData() { Init(); }
    TDynamicData(const TDynamicData&) = delete;
    TDynamicData& operator=(const TDynamicData&) = delete;

    // Resets everything, the live counter included.
    void Init();
    // Resets the computed figures; ActiveSeconds and Reserved1..3 are kept.
    void Clear();
};

}  // namespace kairon

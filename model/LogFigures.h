#pragma once
// The usage figures of one tree entry, counted from the activity log over
// the entry and all its descendants: seconds today, yesterday and in total,
// the number of records, first and last use, today's records and the
// average per day of the last seven days.
//
// The running totals live in the entry's statistics block (TDynamicData,
// model/Statistics.h), which the project file stores: each computation adds
// only the records appended since the one before (the block's LastLogIndex
// tells where it stopped), while today's and yesterday's figures are
// counted afresh from the end of the log. A LastLogIndex of 0, or one the
// log no longer reaches (it was purged), starts the count over.
//
// Threads. ComputeLogFigures needs neither the tree nor its lock: it works
// on a snapshot of the counted entries (model/CountedEntries.h), records
// read through any ILogRecords and a copy of the block, so the quick-info
// worker runs it on its own thread with a reader of its own on the log file
// (model/LogFileReader.h), and the interface thread takes the block over
// afterwards (TDynamicData::AssignComputed).
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "model/Statistics.h"

namespace kairon {

class ILogRecords;
class TCountedEntries;

struct TLogFigures {
    std::vector<int> TodayList;  // indexes of today's records of the entry, newest first
    int32_t RecordCount = 0;
    int32_t TodaySeconds = 0;
    int32_t YesterdaySeconds = 0;
    int32_t TotalSeconds = 0;
    TDateTime FirstUse = 0;  // 0 when unknown
    TDateTime LastUse = 0;
    int32_t AveragePerDay = 0;  // of the block's seven-day ring after the computation
    int32_t Elapsed = 0;        // milliseconds the computation took
};

// The figures of the entry Entries was taken for: Records are walked back
// from their end, Entries tells which records count, Now is the time the
// computation is made at, and the running totals are taken from Block and
// written back to it. Once Cancel is set the walk ends at its next record:
// nullopt, and Block keeps what it had, as it does when a read error passes
// out.
std::optional<TLogFigures> ComputeLogFigures(const ILogRecords& records,
                                             const TCountedEntries& entries, TDateTime now,
                                             TDynamicData& block,
                                             const std::atomic<bool>* cancel = nullptr);

}  // namespace kairon

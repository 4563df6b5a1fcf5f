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
// Each TLog owns one TLogInfo; it keeps the figures of the last computed
// entry.
//
// Threads. TLogInfo::Compute reads the tree and writes the entry's block:
// interface thread. ComputeLogFigures is the same computation without the
// tree: it works on a snapshot of the counted entries (CountedEntries.h),
// records read through any ILogRecords and a copy of the block, so a worker
// runs it without any lock of the tree, and the interface thread takes the
// block over afterwards (TDynamicData::AssignComputed). Computations into
// one TLogInfo never overlap, and Figures returns a consistent copy from any
// thread.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "model/LogRec.h"
#include "model/Statistics.h"

namespace kairon {

class ILogRecords;
class TCountedEntries;
class TLog;
class TPrjElement;

struct TLogFigures {
    TPrjElement* Element = nullptr;  // the last computed entry; nullptr before the first
    std::vector<int> TodayList;      // indexes of today's records of the entry, newest first
    int32_t RecordCount = 0;
    int32_t TodaySeconds = 0;
    int32_t YesterdaySeconds = 0;
    int32_t TotalSeconds = 0;
    TDateTime FirstUse = 0;          // 0 when unknown
    TDateTime LastUse = 0;
    int32_t AveragePerDay = 0;       // of the block's seven-day ring after the computation
    int32_t Elapsed = 0;             // milliseconds the last computation took
};

// The computation of TLogInfo::Compute on any thread: Records are walked
// back from their end, Entries (taken for the computed entry) tell which
// records count, Now is the time the computation is made at, and the running
// totals are taken from Block and written back to it. The result's Element
// is nullptr. Once Cancel is set the walk ends at its next record: nullopt,
// and Block keeps what it had, as it does when a read error passes out.
std::optional<TLogFigures> ComputeLogFigures(const ILogRecords& records,
                                             const TCountedEntries& entries, TDateTime now,
                                             TDynamicData& block,
                                             const std::atomic<bool>* cancel = nullptr);

class TLogInfo {
public:
    explicit TLogInfo(TLog& log) : log_(log) {}
    TLogInfo(const TLogInfo&) = delete;
    TLogInfo& operator=(const TLogInfo&) = delete;

    // Element nullptr, every figure 0, TodayList empty.
    void Clear();
    // Recomputes the figures of Element and updates its statistics block.
    // A read error of the log passes out after Elapsed was set; the block
    // then keeps the values it had.
    void Compute(TPrjElement* element);
    // The same with Block standing in for Element's statistics block: the
    // running totals are taken from Block and written to it, Element's own
    // block is left alone.
    void Compute(TPrjElement* element, TDynamicData& block);
    TLogFigures Figures() const;

    int TodayCount() const;
    // The I-th of today's records, read from the log.
    TLogRec TodayRecord(int index) const;
    // The average per day of the seven-day ring the last computation wrote;
    // 0 before the first computation.
    int32_t AveragePerDay() const;

private:
    TLog& log_;
    mutable std::mutex mutex_;  // guards figures_ and serialises Compute
    TLogFigures figures_;
};

}  // namespace kairon

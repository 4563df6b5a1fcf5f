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
// Threads. Compute may run on a worker thread; it reads the log (which
// looks records up in the tree), so a thread other than the interface
// thread holds the project's TrackingLock() around it, as the log asks
// (Log.h). That also keeps the entry from being deleted and makes the write
// of the statistics block, the last step, exclusive with the other threads
// that touch the tree. Computations into one TLogInfo never overlap, and
// Figures returns a consistent copy from any thread.
#include <cstdint>
#include <mutex>
#include <vector>

#include "base/DateTime.h"
#include "model/LogRec.h"
#include "model/Statistics.h"

namespace kairon {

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
    int32_t Elapsed = 0;             // milliseconds the last computation took
};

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
    // block is left alone. A worker computes into its own copy this way
    // while the interface thread may be saving the tree; the interface
    // thread takes the figures over afterwards (AssignComputed).
    void Compute(TPrjElement* element, TDynamicData& block);
    TLogFigures Figures() const;

    int TodayCount() const;
    // The I-th of today's records, read from the log.
    TLogRec TodayRecord(int index) const;
    // The average per day of the computed entry's seven-day ring; 0 before
    // the first computation.
    int32_t AveragePerDay() const;

private:
    TLog& log_;
    mutable std::mutex mutex_;  // guards figures_ and serialises Compute
    TLogFigures figures_;
};

}  // namespace kairon

/*
 * Computes one tree entry's usage figures by walking the log backwards from its newest record,
 * continuing from the running totals kept in the entry's statistics block. TCountsFor and a GUID
 * cache turn most per-record work into hash lookups. TRunning gathers the totals, which are
 * written to the block only after the walk, so a read error thrown midway leaves the block as it
 * was. Compute holds mutex_ throughout, and the getters take it only to copy from figures_.
 */
#include "model/LogInfo.h"

#include <QHash>

#include <chrono>

#include "base/Assert.h"
#include "base/Clock.h"
#include "model/Log.h"
#include "model/PrjElement.h"
#include "model/Project.h"

namespace kairon {

namespace {

// Whether the records of an entry count for the computed entry, each entry
// looked at once per computation.
class TCountsFor {
public:
    explicit TCountsFor(const TPrjElement* target) : target_(target) {}

    // Caches IsDescendantOf per entry, so an entry met in thousands of records is tested against
    // the target once.
    bool operator()(const TPrjElement* entry) {
        const auto known = known_.constFind(entry);
        if (known != known_.cend()) return *known;
        const bool counts = entry == target_ || entry->IsDescendantOf(target_);
        known_.insert(entry, counts);
        return counts;
    }

private:
    const TPrjElement* target_;
    QHash<const TPrjElement*, bool> known_;
};

// The running totals of one computation, written to the block at its end.
struct TRunning {
    int32_t RecordCount = 0;
    int32_t TotalSeconds = 0;
    TDateTime FirstUse = 0;
    TDateTime LastUse = 0;
};

}  // namespace

void TLogInfo::Clear() {
    std::lock_guard lock(mutex_);
    figures_ = {};
}

void TLogInfo::Compute(TPrjElement* element) {
    KAIRON_ASSERT(element != nullptr, "TLogInfo.Compute: no entry");
    std::lock_guard lock(mutex_);
    const auto started = std::chrono::steady_clock::now();
    const auto setElapsed = [&] {
        figures_.Elapsed = static_cast<int32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - started)
                .count());
    };
    figures_ = {};
    figures_.Element = element;
    try {
        TDynamicData& s = element->Statistics;
        const TDateTime now = Now();
        const TDateTime today = Trunc(now);
        const TDateTime yesterday = today - 1;
        const int last = log_.Count() - 1;

        // A block that never saw the log, or whose index the log no longer
        // reaches, counts everything again.
        const bool fromScratch = s.LastLogIndex <= 0 || s.LastLogIndex > last;
        const int countAbove = fromScratch ? -1 : s.LastLogIndex;
        TRunning run;
        if (!fromScratch) {
            run = {s.RecordCount, s.TotalSeconds, s.FirstUse, s.LastUse};
        }
        // A known stored first use is kept; otherwise each counted record visited overwrites it,
        // leaving the oldest one reached.
        const bool firstUseKnown = run.FirstUse != 0;
        int newest = -1;
        bool pastToday = false;
        bool pastYesterday = false;
        bool lastUseSeen = false;
        int32_t todaySeconds = 0;
        int32_t yesterdaySeconds = 0;
        TCountsFor countsFor(element);
        QHash<QUuid, const TPrjElement*> known;
        // Caches FindByGUID results, misses included, so each GUID, even a deleted entry's, is
        // searched once.
        const auto entries = [&](const QUuid& guid) -> const TPrjElement* {
            if (guid.isNull()) return nullptr;  // the log reads a record without entry as empty
            const auto found = known.constFind(guid);
            if (found != known.cend()) return *found;
            const TPrjElement* entry = log_.Project().FindByGUID(guid);
            known.insert(guid, entry);
            return entry;
        };

        for (int i = last; i >= 0; --i) {
            const TLogRec rec = log_.Read(i);
            const TPrjElement* entry = entries(rec.GUID);
            // Records whose entry is gone never become the newest record and never end today's or
            // yesterday's window.
            if (entry == nullptr) continue;
            if (newest < 0) newest = i;
            const bool counts = countsFor(entry);
            const TDateTime day = Trunc(rec.StartTime);

            // The flag is set before the test below, so the first record begun before today ends
            // today's list even if it runs into today; the walk takes the log as ordered by start
            // time.
            if (rec.StartTime < today) pastToday = true;
            if (!pastToday && counts && rec.SecondsInside(today, today + 1) > 0) {
                figures_.TodayList.push_back(i);
                if (day == today) todaySeconds += rec.Duration;
            }
            if (rec.StartTime < yesterday) pastYesterday = true;
            if (!pastYesterday && counts && day == yesterday &&
                rec.SecondsInside(yesterday, today) > 0)
                yesterdaySeconds += rec.Duration;

            // Stops once every remaining record is already in the stored totals and lies before
            // yesterday; a walk from scratch has countAbove -1 and reads every record.
            if (i <= countAbove && pastToday && pastYesterday) break;
            if (!counts) continue;
            // The newest record of the entry is the last use, however old
            // the stored one is.
            if (!lastUseSeen) {
                lastUseSeen = true;
                if (rec.StartTime > run.LastUse) run.LastUse = rec.StartTime;
            }
            if (!firstUseKnown) run.FirstUse = rec.StartTime;
            // Records at or below the stored index are already in the totals and only update first
            // and last use.
            if (i > countAbove) {
                run.TotalSeconds += rec.Duration;
                ++run.RecordCount;
            }
        }
        // With no counted record both uses become 0; a zero last use then leaves the block's
        // stored one in place.
        if (run.RecordCount == 0) run.FirstUse = run.LastUse = 0;

        if (fromScratch) s.Clear();
        s.FirstUse = run.FirstUse;
        if (run.LastUse != 0) s.LastUse = run.LastUse;
        s.TotalSeconds = run.TotalSeconds;
        s.RecordCount = run.RecordCount;
        // The newest record with an existing entry, counted or not; 0 when there is none, which
        // makes the next computation start over.
        s.LastLogIndex = newest < 0 ? 0 : newest;
        s.ComputedOn = now;
        s.YesterdaySeconds = yesterdaySeconds;
        s.Days.Put(yesterdaySeconds, yesterday);

        figures_.RecordCount = run.RecordCount;
        figures_.TotalSeconds = run.TotalSeconds;
        figures_.TodaySeconds = todaySeconds;
        figures_.YesterdaySeconds = yesterdaySeconds;
        figures_.FirstUse = run.FirstUse;
        figures_.LastUse = s.LastUse;
    } catch (...) {
        setElapsed();
        throw;
    }
    setElapsed();
}

TLogFigures TLogInfo::Figures() const {
    std::lock_guard lock(mutex_);
    return figures_;
}

int TLogInfo::TodayCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(figures_.TodayList.size());
}

TLogRec TLogInfo::TodayRecord(int index) const {
    int recordIndex = 0;
    {
        std::lock_guard lock(mutex_);
        // at() throws std::out_of_range outside today's list; the log is read after the lock is
        // released, so mutex_ is not held across file access.
        recordIndex = figures_.TodayList.at(static_cast<size_t>(index));
    }
    return log_.Read(recordIndex);
}

int32_t TLogInfo::AveragePerDay() const {
    std::lock_guard lock(mutex_);
    // Reads the ring from the entry's live block, so changes made to the block after the
    // computation show here.
    return figures_.Element != nullptr ? figures_.Element->Statistics.Days.AveragePerDay() : 0;
}

}  // namespace kairon

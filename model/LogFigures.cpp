#include "model/LogFigures.h"

#include <chrono>

#include "model/CountedEntries.h"
#include "model/LogRecords.h"

namespace kairon {

namespace {

// The running totals of one computation, written to the block at its end.
struct TRunning {
    int32_t RecordCount = 0;
    int32_t TotalSeconds = 0;
    TDateTime FirstUse = 0;
    TDateTime LastUse = 0;
};

// What one walk back over the log found for the computed entry.
struct TWalk {
    TRunning Run;
    int Newest = -1;  // the newest record of any entry; -1 when there is none
    int32_t TodaySeconds = 0;
    int32_t YesterdaySeconds = 0;
};

// Walks back from record Last: today's and yesterday's records of the
// counted entries are counted afresh (today's indexes go to TodayList), the
// totals only for records above CountAbove (-1: all), starting from Run.
// The walk stops once it is past yesterday and below CountAbove; nullopt
// when Cancel was set on the way.
std::optional<TWalk> WalkBack(const ILogRecords& records, int last, const TCountedEntries& entries,
                              TDateTime today, int countAbove, const TRunning& run,
                              std::vector<int>& todayList, const std::atomic<bool>* cancel) {
    const TDateTime yesterday = today - 1;
    TWalk walk;
    walk.Run = run;
    const bool firstUseKnown = run.FirstUse != 0;
    bool pastToday = false;
    bool pastYesterday = false;
    bool lastUseSeen = false;

    for (int i = last; i >= 0; --i) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return std::nullopt;
        const TLogRec rec = records.ReadAsStored(i);
        // An emptied record, or one whose entry is gone, belongs to nobody.
        const TCountedEntries::TKind kind =
            rec.GUID.isNull() ? TCountedEntries::TKind::None : entries.Find(rec.GUID);
        if (kind == TCountedEntries::TKind::None) continue;
        if (walk.Newest < 0) walk.Newest = i;
        const bool counts = kind == TCountedEntries::TKind::Counted;
        const TDateTime day = Trunc(rec.StartTime);

        if (rec.StartTime < today) pastToday = true;
        if (!pastToday && counts && rec.SecondsInside(today, today + 1) > 0) {
            todayList.push_back(i);
            if (day == today) walk.TodaySeconds += rec.Duration;
        }
        if (rec.StartTime < yesterday) pastYesterday = true;
        if (!pastYesterday && counts && day == yesterday && rec.SecondsInside(yesterday, today) > 0)
            walk.YesterdaySeconds += rec.Duration;

        if (i <= countAbove && pastToday && pastYesterday) break;
        if (!counts) continue;
        // The newest record of the entry is the last use, however old
        // the stored one is.
        if (!lastUseSeen) {
            lastUseSeen = true;
            if (rec.StartTime > walk.Run.LastUse) walk.Run.LastUse = rec.StartTime;
        }
        if (!firstUseKnown) walk.Run.FirstUse = rec.StartTime;
        if (i > countAbove) {
            walk.Run.TotalSeconds += rec.Duration;
            ++walk.Run.RecordCount;
        }
    }
    if (walk.Run.RecordCount == 0) walk.Run.FirstUse = walk.Run.LastUse = 0;
    return walk;
}

// Writes the walk's figures to the statistics block.
void Store(const TWalk& walk, bool fromScratch, TDateTime now, TDynamicData& s) {
    const TDateTime yesterday = Trunc(now) - 1;
    if (fromScratch) s.Clear();
    s.FirstUse = walk.Run.FirstUse;
    if (walk.Run.LastUse != 0) s.LastUse = walk.Run.LastUse;
    s.TotalSeconds = walk.Run.TotalSeconds;
    s.RecordCount = walk.Run.RecordCount;
    s.LastLogIndex = walk.Newest < 0 ? 0 : walk.Newest;
    s.ComputedOn = now;
    s.YesterdaySeconds = walk.YesterdaySeconds;
    s.Days.Put(walk.YesterdaySeconds, yesterday);
}

}  // namespace

std::optional<TLogFigures> ComputeLogFigures(const ILogRecords& records,
                                             const TCountedEntries& entries, TDateTime now,
                                             TDynamicData& s, const std::atomic<bool>* cancel) {
    const auto started = std::chrono::steady_clock::now();
    TLogFigures figures;
    const int last = records.Count() - 1;
    // A block that never saw the log, or whose index the log no longer
    // reaches, counts everything again.
    const bool fromScratch = s.LastLogIndex <= 0 || s.LastLogIndex > last;
    TRunning run;
    if (!fromScratch) run = {s.RecordCount, s.TotalSeconds, s.FirstUse, s.LastUse};
    const std::optional<TWalk> walk =
        WalkBack(records, last, entries, Trunc(now), fromScratch ? -1 : s.LastLogIndex, run,
                 figures.TodayList, cancel);
    if (!walk) return std::nullopt;
    Store(*walk, fromScratch, now, s);

    figures.RecordCount = walk->Run.RecordCount;
    figures.TotalSeconds = walk->Run.TotalSeconds;
    figures.TodaySeconds = walk->TodaySeconds;
    figures.YesterdaySeconds = walk->YesterdaySeconds;
    figures.FirstUse = walk->Run.FirstUse;
    figures.LastUse = s.LastUse;
    figures.AveragePerDay = s.Days.AveragePerDay();
    figures.Elapsed = static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - started)
                                               .count());
    return figures;
}

}  // namespace kairon

#pragma once
// The rows of the interval report: consecutive intervals from the grid
// point at or before the start of the period, the grid counted from the
// date origin, up to the last interval with work.
//
// A record's seconds go to the rows by the clock (TRowGrid): to the row in
// which it starts up to that row's end, and on into the following rows. The
// total counts every record added; the rows sum to it less what records
// spend before the first row. Records that overlap (the clock set back) may
// give a row more than an interval of seconds.
#include <cstdint>
#include <memory>

#include "base/DateTime.h"
#include "reports/RealList.h"
#include "reports/RowGrid.h"

namespace kairon {

struct TRepStr06 {
    TDateTime Start = 0;
    int64_t StartMs = 0;  // Start in whole milliseconds, which the build compares
    int64_t Seconds = 0;
    int Percent = 0;  // 0 to 100
};

// The most rows one report builds; more end its block with an error instead
// of filling the memory.
inline constexpr int64_t kMaxIntervalRows = 2'000'000;

class TIntervalRows {
public:
    // The first row. An interval TRowGrid refuses raises ETemplateError.
    TIntervalRows(TDateTime reportStart, TDateTime interval);

    // Adds a record of a project; what it spends before the first row counts
    // in the total only.
    void Add(TDateTime startTime, int32_t duration);
    // Each row's percent against the fullest row; call after the last Add.
    void SetPercents();

    int64_t Total = 0;
    std::shared_ptr<TItemList<TRepStr06>> Rows = std::make_shared<TItemList<TRepStr06>>();

private:
    void AddTo(int64_t rowStartMs, int64_t seconds);
    void AppendRow();

    TRowGrid grid_;
};

}  // namespace kairon

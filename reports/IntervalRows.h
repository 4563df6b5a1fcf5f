#pragma once
// The rows of the interval report: consecutive intervals from the grid
// point at or before the start of the period, the grid counted from the
// date origin, up to the last interval with work.
//
// A record's seconds go to the row in which it starts; once that row holds
// a whole interval of seconds the rest spills into the following rows, so a
// record fills its row first and is not cut at the row's end by the clock.
// A record starting before the last row counts in the total only. Times are
// compared in whole milliseconds, so a start on a grid point is found there
// however the sum of intervals rounds.
#include <cstdint>
#include <memory>

#include "base/DateTime.h"
#include "reports/RealList.h"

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
    // The first row. An interval shorter than a second raises ETemplateError.
    TIntervalRows(TDateTime reportStart, TDateTime interval);

    // Adds a record of a project; records come in log order.
    void Add(TDateTime startTime, int32_t duration);
    // Each row's percent against the fullest row; call after the last Add.
    void SetPercents();

    int64_t Total = 0;
    std::shared_ptr<TItemList<TRepStr06>> Rows = std::make_shared<TItemList<TRepStr06>>();

private:
    void AppendRow();

    int64_t capacity_ = 0;  // the seconds of one interval
    int64_t intervalMs_ = 0;
};

}  // namespace kairon

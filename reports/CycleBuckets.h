#pragma once
// The buckets of the cyclic report: the period folded onto a cycle of
// Cycle days cut into Count equal buckets, such as the 24 hours of a day or
// the 7 days of a week. Each bucket sums the work done in it in every cycle.
// A bucket need not be a whole number of seconds long (a day cut into 7).
//
// The cycle is counted from the date of the start of the period at 00:00,
// or, for the week of 7 days, from the Monday on or before it; the buckets
// are then labelled "Mon" to "Sun", otherwise "0" to Count - 1. A record
// gives its bucket the seconds up to the bucket's end and its following
// buckets whole bucket lengths, wrapping round to the first. The buckets
// appear with the first record; a record before the origin counts in the
// total only.
#include <QString>

#include <cstdint>
#include <memory>

#include "base/DateTime.h"
#include "reports/RealList.h"

namespace kairon {

struct TRepStr09 {
    int64_t Seconds = 0;
    int Percent = 0;  // 0 to 100
    QString Label;
};

// The most buckets one report builds; more end its block with an error
// instead of filling the memory.
inline constexpr int32_t kMaxCycleBuckets = 1'000'000;

class TCycleBuckets {
public:
    // A count below 1 or above kMaxCycleBuckets, buckets shorter than a
    // second, or a cycle that is not a whole number of seconds (to the
    // millisecond) raise ETemplateError.
    TCycleBuckets(TDateTime reportStart, TDateTime cycle, int32_t count);

    // Adds a record of a project; records come in log order.
    void Add(TDateTime startTime, int32_t duration);
    // Each bucket's percent against the fullest bucket; call after the last Add.
    void SetPercents();

    bool WeekdayMode() const { return weekdayMode_; }
    TDateTime Origin() const { return origin_; }

    int64_t Total = 0;
    std::shared_ptr<TItemList<TRepStr09>> Buckets = std::make_shared<TItemList<TRepStr09>>();

private:
    // Bucket counts on past the last one, round to the first.
    void AddTo(int64_t bucket, int64_t seconds);

    int32_t count_ = 0;
    int64_t cycleMs_ = 0;
    bool weekdayMode_ = false;
    TDateTime origin_ = 0;
    int64_t originMs_ = 0;
};

}  // namespace kairon

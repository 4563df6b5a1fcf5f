#pragma once
// Reports 6 and 9: the working time of the period summed into the rows of
// consecutive intervals (TIntervalRows) or into the buckets of a cycle
// (TCycleBuckets), with the same words for both. Only records whose entry
// belongs to a project count.
#include "reports/CycleBuckets.h"
#include "reports/IntervalRows.h"
#include "reports/ReportData.h"

namespace kairon {

class TReporter;

// Rows of the reporter's Interval from the start of its period.
class TReport06 final : public TReportData {
public:
    explicit TReport06(TReporter& reporter);

    TIntervalRows Rows;
};

// ResultVal buckets over a cycle of the reporter's Interval.
class TReport09 final : public TReportData {
public:
    explicit TReport09(TReporter& reporter);

    TCycleBuckets Buckets;
};

}  // namespace kairon

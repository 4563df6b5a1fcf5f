#pragma once
// Report 0: the log records of the period, one by one. It builds no data;
// its vocabulary "wl_Report0" replays captured text once per record, and
// its item words describe the record in hand.
#include "reports/ReportData.h"

namespace kairon {

class TReporter;

class TReport0 final : public TReportData {
public:
    explicit TReport0(TReporter& reporter);
};

}  // namespace kairon

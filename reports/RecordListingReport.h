#pragma once
// Report 8: the log records of the period one by one, like report 0, but
// its item words push strings that the template pads to fixed columns with
// left, right and center and then types with "."; it counts the listed
// records and their time. While it runs, integer literals (the widths) are
// words too. Its vocabulary is "wl_Report08".
#include <cstdint>

#include "reports/ReportData.h"

namespace kairon {

class TInterpreter;
class TReporter;

class TReport8 final : public TReportData {
public:
    explicit TReport8(TReporter& reporter);

    // The records :ForEachRec has replayed since the report began, and
    // their active seconds.
    int64_t Count = 0;
    int64_t TotalSeconds = 0;

private:
    void ForEachRec(TInterpreter& in);
};

}  // namespace kairon

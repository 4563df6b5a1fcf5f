#pragma once
// Report 2: the period as a timeline (see Timeline.h). Its vocabulary
// "wl_Report2" walks the rows, their segments and the legend; each segment
// gets its percent of the row and the colour of its project.
#include <memory>

#include "reports/ReportData.h"
#include "reports/Timeline.h"
#include "reports/TimelineLegend.h"

namespace kairon {

class TReporter;

class TReport2 final : public TReportData {
public:
    // Lays out the records of the reporter's period; an interval shorter
    // than a second ends the block with an error.
    explicit TReport2(TReporter& reporter);

    TTimeline Timeline;
    std::shared_ptr<TRep2Legend> Legend = std::make_shared<TRep2Legend>();

private:
    std::shared_ptr<TWordList> MakeWords(TReporter& reporter);
    TRepString& CurrentRow() { return Timeline.Rows->CurrentItem(); }
    TRepSegm& CurrentSegment() { return CurrentRow().Segments->CurrentItem(); }
};

}  // namespace kairon

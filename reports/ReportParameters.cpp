/*
 * Copies a report item's settings into a reporter, with the interval turned into days.
 */
#include "reports/ReportParameters.h"

#include "reports/ReportItem.h"
#include "reports/Reporter.h"

namespace kairon {

namespace {
// TReportItem::IntervalFmt.
constexpr int kHours = 0;
constexpr int kWeeks = 2;
}  // namespace

void SetReporterParameters(const TReportItem& item, TReporter& reporter) {
    reporter.UseUnions = item.UseUnions;
    reporter.UsePeriod = item.UsePeriod;
    reporter.ReportStart = item.ReportStart;
    reporter.ReportEnd = item.ReportEnd;
    reporter.ResultVal = item.ResultVal;
    // Hours are divided by 24 and weeks multiplied by 7, so 6 hours becomes 0.25 days and 2 weeks
    // becomes 14; days and any other code pass through.
    switch (item.IntervalFmt) {
        case kHours: reporter.Interval = item.Interval / 24.0; break;
        case kWeeks: reporter.Interval = item.Interval * 7.0; break;
        default: reporter.Interval = item.Interval; break;
    }
    // A grouped report ignores the stored interval: by weekday gives 7 results over 7 days, by
    // hour 24 results over 1 day.
    if (item.StyleSupported) {
        const bool byWeekday = item.Style != 0;
        reporter.ResultVal = byWeekday ? 7 : 24;
        reporter.Interval = byWeekday ? 7.0 : 1.0;
    }
    reporter.ReportType = item.ReportType;
    reporter.TemplateFile = item.TemplateFile();
}

}  // namespace kairon

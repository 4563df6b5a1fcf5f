#pragma once
// The reporter's parameters taken from a report's item: how the viewer and
// the report runner set up a run from the report's definition file.
namespace kairon {

class TReportItem;
class TReporter;

// Copies Item's selection switch, period, result size, the interval in days
// (the grouping of a report that has one overrides interval and result
// size), report type and template file into the reporter.
void SetReporterParameters(const TReportItem& item, TReporter& reporter);

}  // namespace kairon

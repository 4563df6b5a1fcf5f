#pragma once
// The projects-and-applications reports: the words over the data of
// TProjectAppsBuilder, built from the records of the period when the
// template begins the report. Report 4 measures every entry against the
// largest of the report, report 7 against its own project.
#include <cstdint>
#include <memory>

#include "reports/ProjectApps.h"
#include "reports/ReportData.h"

namespace kairon {

class TReporter;

class TProjectAppsReport : public TReportData {
public:
    TProjectAppsReport(TReporter& reporter, const TProjectAppsPolicy& policy);

    int64_t Total = 0;
    std::shared_ptr<TUnionsList> Unions;

private:
    std::shared_ptr<TWordList> MakeWords(TReporter& reporter, const TProjectAppsPolicy& policy);
    TAplList& CurrentUnion() { return Unions->CurrentItem(); }
    TApplic& CurrentApplic() { return CurrentUnion().Applics->CurrentItem(); }
};

class TReport04 final : public TProjectAppsReport {
public:
    explicit TReport04(TReporter& reporter) : TProjectAppsReport(reporter, kReport04Policy) {}
};

class TReport07 final : public TProjectAppsReport {
public:
    explicit TReport07(TReporter& reporter) : TProjectAppsReport(reporter, kReport07Policy) {}
};

}  // namespace kairon

// The shipped report templates over a generated year of
// records: 140,160 records (one every 225 seconds) of 300 entries in 20
// projects.
#include <benchmark/benchmark.h>

#include <QFileInfo>

#include <sys/resource.h>

#include <memory>

#include "platform/testing/BuildTreePath.h"
#include "reports/Reporter.h"
#include "reports/testing/BenchReportLog.h"

namespace kairon {
namespace {

const QString kTemplates = BuildTreePath(KAIRON_SOURCE_DIR "/data/Templates/");

// Owns the year log that BenchReportLog generates (140,160 records 225 s apart, so 31,536,000 s,
// exactly 365 days) and a reporter that writes its page into the bench's own directory.
class BenchYear : public BenchReportLog {
public:
    BenchYear() : BenchReportLog(140'160, 225, QStringLiteral("year.log")) {
        // The reporter is made in the body, after the base constructor has set up project and log.
        reporter = std::make_unique<TReporter>(project, *log);
        reporter->ResultFile = dir.filePath(QStringLiteral("$result.html"));
    }

    std::unique_ptr<TReporter> reporter;
};

// A function-local static, so the year log is generated once, on first use, and all benchmarks
// then share one reporter; each RunReport must therefore set every reporter field it relies on.
BenchYear& Shared() {
    static BenchYear bench;
    return bench;
}

// Interval is in days: 1 gives day rows and 1.0 / 24 hour rows, so a year gives 365 or 8,760 rows.
// ResultVal defaults to 0.
void RunReport(benchmark::State& state, const char* base, TDateTime interval, int resultVal = 0) {
    TReporter& reporter = *Shared().reporter;
    reporter.ResultVal = resultVal;
    reporter.TemplateFile = kTemplates + QString::fromLatin1(base) + QStringLiteral(".tpl");
    for (auto _ : state) {
        // UsePeriod and Interval are set again before every timed run, so each run starts from the
        // same settings whatever the last run left in them.
        reporter.UsePeriod = false;
        reporter.Interval = interval;
        reporter.MakeReport();
    }
    // ru_maxrss is the process's peak resident size, in kilobytes on Linux, so dividing by 1024
    // gives MB. The peak covers the log generation and every earlier benchmark, so it reads as a
    // high-water mark, not as this report's own use.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // The size of the page the last iteration wrote.
    state.counters["page_MB"] =
        static_cast<double>(QFileInfo(reporter.ResultFile).size()) / (1024.0 * 1024.0);
}

void BM_LogRecordsYear(benchmark::State& state) { RunReport(state, "LogRecords", 0); }
BENCHMARK(BM_LogRecordsYear)->Unit(benchmark::kMillisecond);

void BM_ProjectsByDayYear(benchmark::State& state) { RunReport(state, "ProjectsByInterval", 1); }
BENCHMARK(BM_ProjectsByDayYear)->Unit(benchmark::kMillisecond);

void BM_ProjectsByHourYear(benchmark::State& state) { RunReport(state, "ProjectsByInterval", 1.0 / 24); }
BENCHMARK(BM_ProjectsByHourYear)->Unit(benchmark::kMillisecond);

void BM_TimelineByHourYear(benchmark::State& state) { RunReport(state, "Timeline", 1.0 / 24); }
BENCHMARK(BM_TimelineByHourYear)->Unit(benchmark::kMillisecond);

void BM_TimelineByDayYear(benchmark::State& state) { RunReport(state, "Timeline", 1); }
BENCHMARK(BM_TimelineByDayYear)->Unit(benchmark::kMillisecond);

void BM_ProjectsAppsYear(benchmark::State& state) { RunReport(state, "ProjectsApps", 0, 10); }
BENCHMARK(BM_ProjectsAppsYear)->Unit(benchmark::kMillisecond);

void BM_ProjectsAppsShareYear(benchmark::State& state) { RunReport(state, "ProjectsAppsShare", 0, 10); }
BENCHMARK(BM_ProjectsAppsShareYear)->Unit(benchmark::kMillisecond);

void BM_IntervalsByHourYear(benchmark::State& state) { RunReport(state, "Intervals", 1.0 / 24); }
BENCHMARK(BM_IntervalsByHourYear)->Unit(benchmark::kMillisecond);

// Interval 1 with ResultVal 24 is the grouping ApplyStyle in the template tests gives a style-0
// report: a day cut into its 24 hours.
void BM_ProfileByHourYear(benchmark::State& state) { RunReport(state, "Profile", 1, 24); }
BENCHMARK(BM_ProfileByHourYear)->Unit(benchmark::kMillisecond);
}  // namespace
}  // namespace kairon

// Showing long report pages in the report view, offscreen: the shipped "Log
// records" and "Record listing" templates over a month of 12,000 records
// (one every 223 seconds, 300 entries in 20 projects). "Shown" is the time
// until the page is on show and painted, which the user waits for; "Whole"
// adds the layout of the rest of the page, which the view does in steps
// while it answers (forced at once here).
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>

#include <memory>

#include "platform/testing/BuildTreePath.h"
#include "reports/Reporter.h"
#include "reports/testing/BenchReportLog.h"
#include "ui/reportviewer/ReportView.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

const QString kTemplates = BuildTreePath(KAIRON_SOURCE_DIR "/data/Templates/");

class BenchMonth : public BenchReportLog {
public:
    BenchMonth() : BenchReportLog(12'000, 223, QStringLiteral("month.log")) {}

    // The page of the shipped template Base over the whole month.
    QString Page(const char* base) {
        const QString page = dir.filePath(QString::fromLatin1(base) + QStringLiteral(".html"));
        TReporter reporter(project, *log);
        reporter.TemplateFile = kTemplates + QString::fromLatin1(base) + QStringLiteral(".tpl");
        reporter.ResultFile = page;
        reporter.UsePeriod = false;
        reporter.MakeReport();
        return page;
    }
};

BenchMonth& Shared() {
    static BenchMonth bench;
    return bench;
}

void ShowPage(benchmark::State& state, const char* base, bool wholeLayout) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication();
    const QString page = Shared().Page(base);
    std::unique_ptr<TReportBrowser> view;
    for (auto _ : state) {
        state.PauseTiming();
        view = std::make_unique<TReportBrowser>();
        view->resize(900, 700);
        view->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        view->ShowFile(page);
        benchmark::DoNotOptimize(view->grab());
        if (wholeLayout)
            benchmark::DoNotOptimize(view->document()->documentLayout()->documentSize());
    }
}

void BM_LogRecordsShown(benchmark::State& state) { ShowPage(state, "LogRecords", false); }
void BM_LogRecordsWhole(benchmark::State& state) { ShowPage(state, "LogRecords", true); }
void BM_RecordListShown(benchmark::State& state) { ShowPage(state, "RecordList", false); }
void BM_RecordListWhole(benchmark::State& state) { ShowPage(state, "RecordList", true); }

BENCHMARK(BM_LogRecordsShown)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_LogRecordsWhole)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_RecordListShown)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_RecordListWhole)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
}  // namespace kairon

// Showing long report pages in the report view, offscreen: the shipped "Log
// records" and "Record listing" templates over a month of 12,000 records
// (one every 223 seconds, 300 entries in 20 projects). "Shown" is the time
// until the page is on show and painted, which the user waits for; "Whole"
// adds the layout of the rest of the page, which the view does in steps
// while it answers (forced at once here).
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "base/PosixFile.h"
#include "model/Log.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/BuildTreePath.h"
#include "reports/Reporter.h"
#include "ui/reportviewer/ReportView.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

constexpr int kRecords = 12'000;
constexpr int kEntries = 300;
constexpr double kFirstStart = 45292.0;  // 2024-01-01
const QString kTemplates = BuildTreePath(KAIRON_SOURCE_DIR "/data/Templates/");

class BenchMonth {
public:
    BenchMonth() {
        TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
        TPrjElement* parent = root;
        std::vector<TPrjElement*> apps;
        for (int i = 0; i < kEntries; ++i) {
            const bool isProject = i % 15 == 0;
            TPrjElement* node = project.AddElement(
                library->FindByID(isProject ? kProjectElementID : kTestSimpleAppID),
                isProject ? root : parent);
            node->Caption = QStringLiteral("Entry %1").arg(i);
            if (isProject) {
                parent = node;
            } else {
                apps.push_back(node);
            }
        }
        std::vector<char> bytes(kLogHeaderSize + size_t{kLogRecordSize} * kRecords);
        bytes[0] = static_cast<char>(0xAB);
        bytes[1] = bytes[2] = bytes[3] = static_cast<char>(0xAA);
        TLogRec rec(&project);
        for (int i = 0; i < kRecords; ++i) {
            rec.StartTime = kFirstStart + i * 223 / 86400.0;
            rec.GUID =
                apps[static_cast<size_t>(int64_t{i} * 7919 % static_cast<int64_t>(apps.size()))]
                    ->GUID;
            rec.Duration = i % 4 == 0 ? 0 : 200;
            rec.SaveToBytes(bytes.data() + kLogHeaderSize + size_t{kLogRecordSize} * i);
        }
        const QString logName = dir.filePath(QStringLiteral("month.log"));
        TPosixFile(logName, TPosixFile::Mode::Replace)
            .WriteAt(0, bytes.data(), static_cast<int64_t>(bytes.size()));
        log = std::make_unique<TLog>(logName, project);
    }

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

    QTemporaryDir dir;
    std::unique_ptr<TElementLibrary> library = MakeTreeTestLibrary();
    TProject project{*library};
    std::unique_ptr<TLog> log;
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

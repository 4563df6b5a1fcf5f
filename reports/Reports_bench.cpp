// The shipped report templates over a generated year of
// records: 140,160 records (one every 225 seconds) of 300 entries in 20
// projects.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>
#include <vector>

#include "base/PosixFile.h"
#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/BuildTreePath.h"
#include "reports/Reporter.h"

namespace kairon {
namespace {

constexpr int kRecords = 140'160;
constexpr int kEntries = 300;
constexpr double kFirstStart = 45292.0;  // 2024-01-01
const QString kTemplates = BuildTreePath(KAIRON_SOURCE_DIR "/data/Templates/");

class BenchYear {
public:
    BenchYear() {
        TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
        TPrjElement* parent = root;
        std::vector<TPrjElement*> apps;
        for (int i = 0; i < kEntries; ++i) {
            const bool isProject = i % 15 == 0;
            TPrjElement* node = project.AddElement(
                library->FindByID(isProject ? kProjectElementID : kTestSimpleAppID), isProject ? root : parent);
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
            rec.StartTime = kFirstStart + i * 225 / 86400.0;
            rec.GUID = apps[static_cast<size_t>(int64_t{i} * 7919 % static_cast<int64_t>(apps.size()))]->GUID;
            rec.Duration = i % 4 == 0 ? 0 : 200;
            rec.SaveToBytes(bytes.data() + kLogHeaderSize + size_t{kLogRecordSize} * i);
        }
        const QString logName = dir.filePath(QStringLiteral("year.log"));
        TPosixFile(logName, TPosixFile::Mode::Replace).WriteAt(0, bytes.data(), static_cast<int64_t>(bytes.size()));
        log = std::make_unique<TLog>(logName, project);
        reporter = std::make_unique<TReporter>(project, *log);
        reporter->ResultFile = dir.filePath(QStringLiteral("$result.html"));
    }

    QTemporaryDir dir;
    std::unique_ptr<TElementLibrary> library = MakeTreeTestLibrary();
    TProject project{*library};
    std::unique_ptr<TLog> log;
    std::unique_ptr<TReporter> reporter;
};

BenchYear& Shared() {
    static BenchYear bench;
    return bench;
}

void RunReport(benchmark::State& state, const char* base, TDateTime interval, int resultVal = 0) {
    TReporter& reporter = *Shared().reporter;
    reporter.ResultVal = resultVal;
    reporter.TemplateFile = kTemplates + QString::fromLatin1(base) + QStringLiteral(".tpl");
    for (auto _ : state) {
        reporter.UsePeriod = false;
        reporter.Interval = interval;
        reporter.MakeReport();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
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

void BM_ProfileByHourYear(benchmark::State& state) { RunReport(state, "Profile", 1, 24); }
BENCHMARK(BM_ProfileByHourYear)->Unit(benchmark::kMillisecond);
}  // namespace
}  // namespace kairon

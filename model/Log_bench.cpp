// Reading, scanning and appending to an activity log of 1,000,000 records
// (about 32 MB) in a project of a few hundred entries.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "base/PosixFile.h"
#include "model/Project.h"
#include "model/testing/TreeTestLibrary.h"

namespace kairon {
namespace {

constexpr int kRecords = 1'000'000;
constexpr int kEntries = 300;
constexpr int kAppends = 10'000;
constexpr double kFirstStart = 44000.0;

class BenchLog {
public:
    BenchLog() {
        TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
        TPrjElement* parent = root;
        for (int i = 0; i < kEntries; ++i) {
            const bool isProject = i % 20 == 0;
            TPrjElement* node = project.AddElement(
                library->FindByID(isProject ? kProjectElementID : kTestSimpleAppID),
                isProject ? root : parent);
            if (isProject) parent = node;
            entries.push_back(node);
        }
        // Records one minute apart, each of 50 seconds.
        std::vector<char> bytes(kLogHeaderSize + size_t{kLogRecordSize} * kRecords);
        bytes[0] = static_cast<char>(0xAB);
        bytes[1] = bytes[2] = bytes[3] = static_cast<char>(0xAA);
        TLogRec rec(&project);
        for (int i = 0; i < kRecords; ++i) {
            rec.StartTime = kFirstStart + i / 1440.0;
            rec.GUID = entries[static_cast<size_t>(int64_t{i} * 7919 % kEntries)]->GUID;
            rec.Duration = 50;
            rec.SaveToBytes(bytes.data() + kLogHeaderSize + size_t{kLogRecordSize} * i);
        }
        TPosixFile(LogName(), TPosixFile::Mode::Replace)
            .WriteAt(0, bytes.data(), static_cast<int64_t>(bytes.size()));
        log = std::make_unique<TLog>(LogName(), project);
    }

    QString LogName() const { return dir.filePath(QStringLiteral("bench.log")); }
    TDateTime LastStart() const { return kFirstStart + (kRecords - 1) / 1440.0; }

    QTemporaryDir dir;
    std::unique_ptr<TElementLibrary> library = MakeTreeTestLibrary();
    TProject project{*library};
    std::vector<TPrjElement*> entries;
    std::unique_ptr<TLog> log;
};

BenchLog& Shared() {
    static BenchLog bench;
    return bench;
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * int64_t{kLogRecordSize} * kRecords);
}

// A period before the first record: the scan reads back to record 0.
void BM_SecondsInPeriodWholeLog(benchmark::State& state) {
    TLog& log = *Shared().log;
    for (auto _ : state)
        benchmark::DoNotOptimize(log.SecondsInPeriod(false, kFirstStart - 2, kFirstStart - 1));
    SetBytes(state);
}
BENCHMARK(BM_SecondsInPeriodWholeLog)->Unit(benchmark::kMillisecond);

// A period over the whole log: every record adds its seconds.
void BM_SecondsInPeriodAllInside(benchmark::State& state) {
    TLog& log = *Shared().log;
    const TDateTime end = Shared().LastStart() + 1;
    for (auto _ : state) benchmark::DoNotOptimize(log.SecondsInPeriod(false, 0, end));
    SetBytes(state);
}
BENCHMARK(BM_SecondsInPeriodAllInside)->Unit(benchmark::kMillisecond);

void BM_ReadEveryRecord(benchmark::State& state) {
    TLog& log = *Shared().log;
    for (auto _ : state) {
        int64_t seconds = 0;
        for (int i = 0, n = log.Count(); i < n; ++i) seconds += log.Read(i).Duration;
        benchmark::DoNotOptimize(seconds);
    }
    SetBytes(state);
}
BENCHMARK(BM_ReadEveryRecord)->Unit(benchmark::kMillisecond);

void BM_Append10000(benchmark::State& state) {
    BenchLog& bench = Shared();
    TLog log(bench.dir.filePath(QStringLiteral("appended.log")), bench.project);
    TLogRec rec(&bench.project);
    rec.GUID = bench.entries.front()->GUID;
    rec.Duration = 50;
    for (auto _ : state) {
        state.PauseTiming();
        log.Truncate();
        state.ResumeTiming();
        for (int i = 0; i < kAppends; ++i) {
            rec.StartTime = kFirstStart + i / 1440.0;
            log.Append(rec);
        }
    }
    if (log.Count() != kAppends || log.AppendRefused()) state.SkipWithError("appends lost");
    state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(BM_Append10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kairon

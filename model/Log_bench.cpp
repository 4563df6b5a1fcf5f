// Reading, scanning and appending to an activity log of 1,000,000 records
// (about 32 MB) in a project of a few hundred entries.
#include <benchmark/benchmark.h>

#include <QDir>

#include "model/testing/BenchLog.h"

namespace kairon {
namespace {

constexpr int kRecords = kBenchRecords;
constexpr int kAppends = 10'000;
constexpr double kFirstStart = kBenchFirstStart;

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

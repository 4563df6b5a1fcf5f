// Statistics of one entry over an activity log of 1,000,000 records (one a
// minute, about two years) in a project of a few hundred entries, as the
// quick-info worker computes them: a reader of its own on the file and a
// snapshot of the tree, no tree lookup per record. A computation from
// scratch, and the next one that adds only new records.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/testing/FixedClock.h"
#include "model/CountedEntries.h"
#include "model/LogFigures.h"
#include "model/LogFileReader.h"
#include "model/testing/BenchLog.h"

namespace kairon {
namespace {

constexpr int kRecords = kBenchRecords;

BenchLog& Shared() {
    // Noon of the day after the last record.
    static FixedClock clock{
        static_cast<double>(static_cast<int64_t>(kBenchFirstStart + kRecords / 1440.0)) + 1.5};
    static BenchLog bench;
    return bench;
}

// A project with its applications: every record is read and tested.
void BM_ComputeFromScratch(benchmark::State& state) {
    BenchLog& bench = Shared();
    const TCountedEntries entries(bench.project, *bench.projects[3]);
    const TDateTime now = Now();
    for (auto _ : state) {
        TDynamicData block;
        benchmark::DoNotOptimize(
            ComputeLogFigures(TLogFileReader(bench.log->FileName()), entries, now, block));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ComputeFromScratch)->Unit(benchmark::kMillisecond);

// The same project again, with nothing new: only today's and yesterday's
// records are read.
void BM_ComputeIncremental(benchmark::State& state) {
    BenchLog& bench = Shared();
    const TCountedEntries entries(bench.project, *bench.projects[3]);
    const TDateTime now = Now();
    TDynamicData block;
    ComputeLogFigures(TLogFileReader(bench.log->FileName()), entries, now, block);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ComputeLogFigures(TLogFileReader(bench.log->FileName()), entries, now, block));
}
BENCHMARK(BM_ComputeIncremental)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kairon

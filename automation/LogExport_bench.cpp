// The export of a large log: a whole 1,000,000-record log into a new
// database, then 1,000 new records into the same database. Peak memory is
// the process's resident high-water mark after the run.
#include <benchmark/benchmark.h>

#include <QFile>

#include <sys/resource.h>

#include "automation/LogExport.h"
#include "model/Tasks.h"
#include "model/testing/LogSourceFixture.h"

namespace kairon {
namespace {

constexpr int kRecords = 1000000;
constexpr int kIncrement = 1000;

QByteArray Log(int count) {
    TestBytes bytes;
    bytes.Header();
    // Records are one minute apart, their entries cycle from 1 to 5, and each lasts 60.
    for (int i = 0; i < count; ++i) bytes.Record(45000.0 + i / 1440.0, static_cast<uint8_t>(1 + i % 5), 60);
    return bytes.data();
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is read as kilobytes, as Linux reports it.
    return usage.ru_maxrss / 1024.0;
}

void ExportRun(benchmark::State& state, bool increment) {
    const QByteArray full = Log(kRecords + kIncrement);
    // The base log is a prefix of the full one, so the incremental run passes the continuity check
    // and finds 1,000 new records.
    const QByteArray base = full.left(kLogHeaderSize + kLogRecordSize * kRecords);
    QTemporaryDir dir;
    TestLogSource source;
    // One task, so tbTodo gets a row on every run.
    source.tree.alpha->Tasks.Add()->Started = 44999.0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts without a database, outside the timed part.
        QFile::remove(dir.filePath("bench.sqlite"));
        source.OpenWith(base);
        if (increment) {
            // The untimed first export fills the database, so the timed one exports only the new
            // records.
            if (TLogExport(source).ConvertToMDB(dir.filePath("bench")).Converted != -1)
                state.SkipWithError("the first export failed");
            source.OpenWith(full);
        }
        state.ResumeTiming();
        const TExportResult result = TLogExport(source).ConvertToMDB(dir.filePath("bench"));
        if (result.Converted != -1) state.SkipWithError(qPrintable(result.Error));
    }
    // Read after all iterations, so it is the high-water mark of the whole process.
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_ExportWholeLogIntoNewDatabase(benchmark::State& state) { ExportRun(state, false); }
void BM_ExportNewRecordsIntoExistingDatabase(benchmark::State& state) { ExportRun(state, true); }

BENCHMARK(BM_ExportWholeLogIntoNewDatabase)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportNewRecordsIntoExistingDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kairon

// Statistics of one entry over an activity log of 1,000,000 records (one a
// minute, about two years) in a project of a few hundred entries: a
// computation from scratch, and the next one that adds only new records.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "base/PosixFile.h"
#include "base/testing/FixedClock.h"
#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/LogInfo.h"
#include "model/Project.h"
#include "model/testing/TreeTestLibrary.h"

namespace kairon {
namespace {

constexpr int kRecords = 1'000'000;
constexpr int kEntries = 300;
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
            if (isProject) {
                parent = node;
                projects.push_back(node);
            }
            entries.push_back(node);
        }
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
        const QString name = dir.filePath(QStringLiteral("bench.log"));
        TPosixFile(name, TPosixFile::Mode::Replace)
            .WriteAt(0, bytes.data(), static_cast<int64_t>(bytes.size()));
        log = std::make_unique<TLog>(name, project);
    }

    QTemporaryDir dir;
    std::unique_ptr<TElementLibrary> library = MakeTreeTestLibrary();
    TProject project{*library};
    std::vector<TPrjElement*> entries;
    std::vector<TPrjElement*> projects;
    std::unique_ptr<TLog> log;
    // Noon of the day after the last record.
    FixedClock clock{static_cast<double>(static_cast<int64_t>(kFirstStart + kRecords / 1440.0)) +
                     1.5};
};

BenchLog& Shared() {
    static BenchLog bench;
    return bench;
}

// A project with its applications: every record is read and tested.
void BM_ComputeFromScratch(benchmark::State& state) {
    BenchLog& bench = Shared();
    TPrjElement* project = bench.projects[3];
    for (auto _ : state) {
        project->Statistics.LastLogIndex = 0;
        bench.log->Info().Compute(project);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ComputeFromScratch)->Unit(benchmark::kMillisecond);

// The same project again, with nothing new: only today's and yesterday's
// records are read.
void BM_ComputeIncremental(benchmark::State& state) {
    BenchLog& bench = Shared();
    TPrjElement* project = bench.projects[3];
    bench.log->Info().Compute(project);
    for (auto _ : state) bench.log->Info().Compute(project);
}
BENCHMARK(BM_ComputeIncremental)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kairon

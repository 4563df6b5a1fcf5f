// Opening the log viewer over an activity log of 1,000,000 records and
// showing its last rows, offscreen: the CPU time of the window's first
// show and paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>

#include "model/testing/BenchLog.h"
#include "platform/testing/FakeSettingsStore.h"
#include "ui/logviewer/ViewLog.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

void BM_OpenViewerAndShowLastRows(benchmark::State& state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication();
    static BenchLog bench;
    // The window's hint panel and placement stay out of the user's settings.
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    for (auto _ : state) {
        TfViewLog viewer(*bench.log, {});
        viewer.show();
        // The first paint reads the rows in view.
        benchmark::DoNotOptimize(viewer.grab());
        auto* lv = viewer.findChild<QTreeView*>("LV");
        if (lv->currentIndex().row() != kBenchRecords - 1)
            state.SkipWithError("last row not current");
    }
}
BENCHMARK(BM_OpenViewerAndShowLastRows)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace kairon

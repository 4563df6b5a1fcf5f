// Reading an autogroup template of N autogroups in "Manage autogroups",
// offscreen, over the shipped element library, in a project that already
// holds N autogroups: the CPU time from the user's choice of the file, which
// is then read, until the shown manager is drawn with the new list and the
// notices to the program's windows are delivered (BM_ReadTemplateInManager),
// and the part of it the project tree takes (BM_ReadTemplateIntoProject).
// Both grow in proportion to N.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "model/Autogroups.h"
#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "platform/testing/BuildTreePath.h"
#include "ui/dialogs/PrjGroups.h"
#include "ui/kit/Forms.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

TElementLibrary& ShippedLibrary() {
    static TElementLibrary library(BuildTreePath(KAIRON_SHIPPED_DIR "/ElLibs/default.elb"));
    return library;
}

// Autogroup I collects the category of the library's element I (modulo its
// size), as a user's autogroups each collect a category or two.
QString CategoryOf(int i) {
    const TElementLibrary& library = ShippedLibrary();
    return library.Items(i % library.Count()).GetCategory();
}

struct BenchProject {
    explicit BenchProject(int autogroups) {
        TPrjElement* folder = project.GetAutoGroupsFolder();
        for (int i = 0; i < autogroups; ++i) {
            TPrjElement* group =
                project.AddElement(ShippedLibrary().FindByID(kProjectElementID), folder,
                                   {QStringLiteral("Old group %1").arg(i), {}, {}});
            group->IsAutogroup = true;
            group->Categories = CategoryOf(i + 1);
        }
    }
    TProject project{ShippedLibrary()};
    TPrjElement* root = project.AddElement(ShippedLibrary().FindByID(kRootElementID), nullptr);
};

// A template of N autogroups, written by the program itself.
QString WriteTemplate(const QTemporaryDir& dir, int autogroups) {
    TProject source(ShippedLibrary());
    TPrjElement* root = source.AddElement(ShippedLibrary().FindByID(kRootElementID), nullptr);
    for (int i = 0; i < autogroups; ++i) {
        TPrjElement* group = source.AddElement(ShippedLibrary().FindByID(kProjectElementID), root,
                                               {QStringLiteral("Group %1").arg(i), {}, {}});
        group->IsAutogroup = true;
        group->Categories = CategoryOf(i);
    }
    const QString path = dir.filePath(QStringLiteral("bench.tap"));
    source.SaveAutogroupTemplate(path);
    return path;
}

// Delivers what is queued: the model's notices, the private messages they
// post to the windows, and the refreshes those ask for.
void DeliverQueued() {
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

// Both read templates of these sizes, once each, in CPU milliseconds.
void TemplateSizes(benchmark::internal::Benchmark* bench) {
    for (const int autogroups : {1'000, 5'000, 10'000, 20'000}) bench->Arg(autogroups);
    bench->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
}

void BM_ReadTemplateInManager(benchmark::State& state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication();
    // The model's notices reach the windows as in the program.
    InstallFormBroadcastSink();
    const int autogroups = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = WriteTemplate(dir, autogroups);
    TestConfStore store;
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchProject>(autogroups);
        TPrjGroupsHost host;
        host.RunFileDialog = [&path](QFileDialog&) { return path; };
        host.AskQuestion = [](const QString&, const QString&, const QString&, bool, bool) {
            return TuMsg::kAnswerYes;
        };
        auto dialog = std::make_unique<TfPrjGroups>(bench->project, store.conf, host);
        dialog->FillControls(nullptr);
        dialog->FillAvailable();
        dialog->show();
        DeliverQueued();
        state.ResumeTiming();

        dialog->ReadFromTemplateExecute();
        DeliverQueued();
        benchmark::DoNotOptimize(dialog->grab());

        state.PauseTiming();
        if (static_cast<int>(bench->project.GetAutogroups().size()) != autogroups)
            state.SkipWithError("the template was not read whole");
        dialog.reset();
        bench.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadTemplateInManager)->Apply(TemplateSizes);

void BM_ReadTemplateIntoProject(benchmark::State& state) {
    const int autogroups = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = WriteTemplate(dir, autogroups);
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchProject>(autogroups);
        state.ResumeTiming();
        benchmark::DoNotOptimize(bench->project.ReadAutogroupTemplate(path));
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadTemplateIntoProject)->Apply(TemplateSizes);

}  // namespace
}  // namespace kairon

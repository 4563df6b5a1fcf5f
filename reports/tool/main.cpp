// reportrun: makes one report headless and prints the wall time and the
// peak resident memory.
//
//   reportrun [--result=N] [--projects=P,...] LIBRARY PROJECT LOG TEMPLATE RESULT [START END]
//   reportrun --generate LIBRARY FOLDER
//
// PROJECT is the project path without ".tpr"; START and END (dd.mm.yyyy
// [hh:mm]) set a period, else the whole log is reported. The report's other
// settings (result size, interval, grouping) are those its definition file
// (TEMPLATE's ".ini") holds, as the viewer takes them; --result gives the
// result size instead. --projects reports only the projects named, each by
// GUID or by caption, as the viewer's project selection. --generate writes
// FOLDER/year.tpr and FOLDER/year.log: a year of records (one every 225
// seconds) of 300 entries in 20 projects.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>

#include <sys/resource.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <vector>

#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "reports/ReportItem.h"
#include "reports/ReportParameters.h"
#include "reports/Reporter.h"

namespace kairon {
namespace {

constexpr int kYearRecords = 140'160;

void Generate(const QString& libraryFile, const QString& folder) {
    TElementLibrary library(libraryFile);
    TProject project(library);
    TPrjElement* root = project.AddElement(library.FindByID(kRootElementID), nullptr);
    std::vector<TPrjElement*> apps;
    TPrjElement* parent = root;
    for (int i = 0; i < 300; ++i) {
        if (i % 15 == 0) {
            parent = project.AddElement(library.FindByID(kProjectElementID), root);
            parent->Caption = QStringLiteral("Project %1").arg(i / 15 + 1);
            continue;
        }
        TPrjElement* app = project.AddElement(library.FindByID(kUnknownElementID), parent);
        app->ExeName = QStringLiteral("app%1").arg(i);
        apps.push_back(app);
    }
    project.SaveToFile(folder + QStringLiteral("/year"));
    const QString logName = folder + QStringLiteral("/year.log");
    QFile::remove(logName);
    TLog log(logName, project);
    TLogRec rec(&project);
    for (int i = 0; i < kYearRecords; ++i) {
        rec.StartTime = 45292.0 + i * 225 / 86400.0;
        rec.GUID = apps[static_cast<size_t>(i * 7919 % static_cast<int>(apps.size()))]->GUID;
        rec.Duration = i % 4 == 0 ? 0 : 200;
        log.Append(rec);
    }
}

constexpr int kExitUsage = 2;

int Usage() {
    std::fprintf(stderr,
                 "usage: reportrun [--result=N] [--projects=P,...] LIBRARY PROJECT LOG TEMPLATE "
                 "RESULT [START END]\n"
                 "       reportrun --generate LIBRARY FOLDER\n");
    return kExitUsage;
}

// What the options ask; the rest of the arguments stay in Args.
struct TOptions {
    std::optional<int32_t> resultVal;
    std::optional<QStringList> projects;
    bool valid = true;
};

TOptions TakeOptions(QStringList& args) {
    const QString result = QStringLiteral("--result=");
    const QString projects = QStringLiteral("--projects=");
    TOptions options;
    for (auto it = args.begin() + 1; it != args.end();) {
        if (it->startsWith(result)) {
            bool number = false;
            options.resultVal = it->mid(result.size()).toInt(&number);
            options.valid = options.valid && number;
        } else if (it->startsWith(projects)) {
            options.projects = it->mid(projects.size()).split(u',', Qt::SkipEmptyParts);
        } else {
            ++it;
            continue;
        }
        it = args.erase(it);
    }
    return options;
}

// The project of the selection named Name (a GUID or a caption); nullptr
// when there is none.
TPrjElement* SelectedProject(TProject& project, const QString& name) {
    const QUuid guid = QUuid::fromString(name.trimmed());
    TPrjElement* found =
        guid.isNull() ? project.FindByCaption(name.trimmed()) : project.FindByGUID(guid);
    return found != nullptr && found->IsProject() ? found : nullptr;
}

// The report's own settings, then what the arguments give.
bool SetParameters(TReporter& reporter, const QStringList& args, const TOptions& options) {
    TReportItem item;
    QString base = args[4];
    if (base.endsWith(QStringLiteral(".tpl"))) base.chop(4);
    item.LoadFromIni(base);
    SetReporterParameters(item, reporter);
    reporter.TemplateFile = args[4];
    reporter.ResultFile = args[5];
    if (options.resultVal) reporter.ResultVal = *options.resultVal;
    reporter.UsePeriod = args.size() == 8;
    if (reporter.UsePeriod) {
        reporter.ReportStart = IniDateTimeValue(args[6], 0);
        reporter.ReportEnd = IniDateTimeValue(args[7], 0);
    }
    reporter.UseUnions = options.projects.has_value();
    reporter.SelectedProjects.clear();
    for (const QString& name : options.projects.value_or(QStringList())) {
        TPrjElement* selected = SelectedProject(reporter.Project, name);
        if (selected == nullptr) {
            std::fprintf(stderr, "reportrun: no project \"%s\"\n", qPrintable(name));
            return false;
        }
        reporter.SelectedProjects.push_back(selected);
    }
    return true;
}

int Run(QStringList args) {
    if (args.size() == 4 && args[1] == u"--generate") {
        Generate(args[2], args[3]);
        return 0;
    }
    const TOptions options = TakeOptions(args);
    if (!options.valid || (args.size() != 6 && args.size() != 8)) return Usage();
    QElapsedTimer timer;
    timer.start();
    TElementLibrary library(args[1]);
    TProject project(library);
    project.LoadFromFile(args[2]);
    TLog log(args[3], project);
    TReporter reporter(project, log);
    if (!SetParameters(reporter, args, options)) return kExitUsage;
    const qint64 loaded = timer.elapsed();
    reporter.MakeReport();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("records: %d\nload: %lld ms\nreport: %lld ms (wall)\nprocessor: %.0f ms in all\n"
                "peak memory: %.1f MB\n",
                log.Count(), static_cast<long long>(loaded), static_cast<long long>(timer.elapsed() - loaded),
                cpuSeconds * 1000, static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

}  // namespace
}  // namespace kairon

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return kairon::Run(app.arguments());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "reportrun: %s\n", error.what());
        return 1;
    }
}

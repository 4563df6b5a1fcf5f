/*
 * Keeps all automation state in one file-scope object: a log source that reads the loader's log at
 * each call, a reader over that source, the dialog export runner and the service.
 * StartProgramAutomation makes the object and starts the service with dialog exports held.
 * RefuseExportsWhileStartWaitsOn turns held exports into refusals. ProvideExportDialog creates the
 * runner, gives it to the service and the controller's command. StopProgramAutomation destroys the
 * object, and the calls that use it check it first.
 */
#include "app/ProgramAutomation.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <memory>

#include "automation/ActivationFile.h"
#include "automation/AutomationService.h"
#include "automation/AutomationStartup.h"
#include "model/LogReader.h"
#include "model/LogSource.h"
#include "tracking/ProgramTracking.h"
#include "tracking/ProjectLoader.h"
#include "tracking/Variables.h"
#include "ui/controller/DataMod.h"
#include "ui/controller/ExportLogCommand.h"
#include "ui/export/DialogExportRunner.h"

namespace kairon {
namespace {

// The log of the project the loader has open at the time of the call.
class LoaderLogSource final : public ILogSource {
public:
    // Asks ProjectLoader at each call, so a reloaded or closed project is seen without rebinding;
    // null while there is no loader.
    TLog* CurrentLog() const override { return ProjectLoader ? ProjectLoader->Log() : nullptr; }
};

struct ProgramAutomation {
    LoaderLogSource source;
    // Built from a reference to source, so source must stay declared above it.
    TLogReader reader{source};
    std::unique_ptr<TDialogExportRunner> exportRunner;
    // Declared after exportRunner, so it is destroyed first and never holds a pointer to a freed
    // runner.
    std::unique_ptr<TAutomationService> service;
};

std::unique_ptr<ProgramAutomation> Automation;

// Drops the first entry; an empty list stays empty.
QStringList WithoutProgramName(const QStringList& args) { return args.mid(1); }

}  // namespace

std::optional<int> HandleProgramRegistration(const QStringList& args) {
    // Called before the application exists: the path QCoreApplication would
    // give, the target of /proc/self/exe.
    return HandleRegistrationSwitch(
        WithoutProgramName(args), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
}

void StartProgramAutomation(const QStringList& args) {
    // Made even when the service then fails, so ProvideExportDialog still installs the export
    // command.
    Automation = std::make_unique<ProgramAutomation>();
    const bool embedding =
        ParseAutomationSwitch(WithoutProgramName(args)) == TAutomationSwitch::Embedding;
    QString error;
    Automation->service = StartAutomationService(
        Automation->source, Automation->reader, QCoreApplication::applicationFilePath(), embedding,
        [] { CloseApplication(TEndRequest::Unattended); }, &error);
    // On failure the object stays with a null service; the other calls test for that.
    if (!Automation->service) {
        std::fprintf(stderr, "The automation service is not available: %s\n", qPrintable(error));
        return;
    }
    Automation->service->HoldDialogExports();
}

void RefuseExportsWhileStartWaitsOn(const QString& window) {
    if (!Automation || !Automation->service) return;
    Automation->service->RefuseDialogExports(
        QStringLiteral("Kairon is still starting: the window \"%1\" waits for an answer. Try again "
                       "once it is closed.")
            .arg(window));
}

void ProvideExportDialog(TDataMod& dataMod, TConfigModeHooks configMode) {
    if (!Automation) return;
    Automation->exportRunner =
        std::make_unique<TDialogExportRunner>(Automation->source, configMode);
    // The runner is made even without a service, for the controller's export command.
    if (Automation->service) Automation->service->SetExportRunner(Automation->exportRunner.get());
    // The command outlives StopProgramAutomation in DataMod, so it checks Automation at each run.
    dataMod.ProvideCommand(dataMod.ActionExportMDB, [configMode = std::move(configMode)] {
        if (Automation && Automation->exportRunner)
            ExportLogToDatabase(*Automation->exportRunner, AskExportTarget, configMode);
    });
    dataMod.UpdateFromConfig();
}

void StopProgramAutomation() {
    // Moved out first, so Automation is already null while the members are destroyed; a second
    // call frees nothing.
    std::unique_ptr<ProgramAutomation> automation = std::move(Automation);
    automation.reset();
}

}  // namespace kairon

#include "app/ProgramAutomation.h"

#include <QCoreApplication>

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
#include "ui/DialogExportRunner.h"

namespace kairon {
namespace {

// The log of the project the loader has open at the time of the call.
class LoaderLogSource final : public ILogSource {
public:
    TLog* CurrentLog() const override { return ProjectLoader ? ProjectLoader->Log() : nullptr; }
};

struct ProgramAutomation {
    explicit ProgramAutomation(TConfigModeHooks configMode)
        : reader(source), exportRunner(source, std::move(configMode)) {}

    LoaderLogSource source;
    TLogReader reader;
    TDialogExportRunner exportRunner;
    std::unique_ptr<TAutomationService> service;
};

std::unique_ptr<ProgramAutomation> Automation;

QStringList WithoutProgramName(const QStringList& args) { return args.mid(1); }

}  // namespace

std::optional<int> HandleProgramRegistration(const QStringList& args) {
    return HandleRegistrationSwitch(WithoutProgramName(args),
                                    QCoreApplication::applicationFilePath());
}

void StartProgramAutomation(const QStringList& args, TConfigModeHooks configMode) {
    auto automation = std::make_unique<ProgramAutomation>(std::move(configMode));
    const bool embedding =
        ParseAutomationSwitch(WithoutProgramName(args)) == TAutomationSwitch::Embedding;
    QString error;
    automation->service = StartAutomationService(
        automation->source, automation->reader, QCoreApplication::applicationFilePath(),
        embedding, [] { CloseApplication(); }, &error);
    if (!automation->service) {
        std::fprintf(stderr, "The automation service is not available: %s\n", qPrintable(error));
        return;
    }
    automation->service->SetExportRunner(&automation->exportRunner);
    Automation = std::move(automation);
}

void StopProgramAutomation() {
    std::unique_ptr<ProgramAutomation> automation = std::move(Automation);
    automation.reset();
}

}  // namespace kairon

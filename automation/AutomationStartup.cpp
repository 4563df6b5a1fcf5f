/*
 * Maps the registration switches to writing or removing the activation file and to the exit code
 * the program ends with. It also starts the service on the session bus, first refreshing the
 * activation file. Only when the bus started the program does it connect LastClientGone to the
 * given callback.
 */
#include "automation/AutomationStartup.h"

#include <QDBusConnection>

#include <cstdio>

#include "automation/ActivationFile.h"
#include "automation/AutomationService.h"

namespace kairon {

std::optional<int> HandleRegistrationSwitch(const QStringList& args, const QString& programPath) {
    QString error;
    switch (ParseAutomationSwitch(args)) {
    case TAutomationSwitch::RegServer:
        if (WriteActivationFile(programPath, &error)) return 0;
        // The reason goes to standard error, and the program ends with code 1.
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    case TAutomationSwitch::UnregServer:
        // A removal failure is only reported, and the exit code stays 0.
        if (!RemoveActivationFile(&error)) std::fprintf(stderr, "%s\n", qPrintable(error));
        return 0;
    default:
        // Embedding and None give nullopt, so the program continues its normal start.
        return std::nullopt;
    }
}

std::unique_ptr<TAutomationService> StartAutomationService(
    const ILogSource& source, TLogReader& reader, const QString& programPath, bool embedding,
    const std::function<void()>& onLastClientGone, QString* error) {
    // No error pointer is passed, so a failed write goes unreported and the start continues.
    WriteActivationFile(programPath);
    auto service = std::make_unique<TAutomationService>(QDBusConnection::sessionBus(), source, reader);
    if (!service->Start(error)) return nullptr;
    // The callback is connected only when the bus started the program and a callback was actually
    // given.
    if (embedding && onLastClientGone)
        QObject::connect(service.get(), &TAutomationService::LastClientGone, onLastClientGone);
    return service;
}

}  // namespace kairon

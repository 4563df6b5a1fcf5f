#pragma once
// The automation service as the program starts it: the registration
// switches, the activation file rewritten at every start, and the service
// on the session bus.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kairon {

class ILogSource;
class TAutomationService;
class TLogReader;

// For "regserver" and "unregserver" among Args (without the program name):
// writes or removes the activation file for ProgramPath and gives the exit
// code the program ends with (1 when writing failed; removing never fails
// the program). nullopt for any other command line.
std::optional<int> HandleRegistrationSwitch(const QStringList& args, const QString& programPath);

// Rewrites the activation file (a failure is ignored) and starts the
// service on the session bus. With Embedding (the bus started the program
// for a client), OnLastClientGone runs once the last client has left.
// nullptr, with the reason in Error, when the bus refused the service.
std::unique_ptr<TAutomationService> StartAutomationService(
    const ILogSource& source, TLogReader& reader, const QString& programPath, bool embedding,
    const std::function<void()>& onLastClientGone, QString* error = nullptr);

}  // namespace kairon

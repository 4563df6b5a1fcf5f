#pragma once
// The automation service of the running program: it serves the log of the
// project the loader has open, and runs the exports clients ask for with the
// export dialog.
#include <QStringList>

#include <optional>

#include "ui/MDBConvert.h"

namespace kairon {

// For "regserver" and "unregserver" among Args (with the program name):
// the code the program ends with at once; nullopt for any other command line.
std::optional<int> HandleProgramRegistration(const QStringList& args);
// Starts the service on the session bus. Without a bus, or when the bus
// refuses it, says so on standard error and the program goes on without.
// Started with "embedding", the program ends once the last client has left.
void StartProgramAutomation(const QStringList& args, TConfigModeHooks configMode);
// Unregisters the service; a step of the orderly end, before the loader is
// freed. Does nothing when the service is not running.
void StopProgramAutomation();

}  // namespace kairon

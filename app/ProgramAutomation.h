#pragma once
// The automation service of the running program: it serves the log of the
// project the loader has open, and runs the exports clients ask for with the
// export dialog; and the controller's export command, which uses the same
// dialog.
#include <QStringList>

#include <optional>

#include "ui/export/MDBConvert.h"

namespace kairon {

class TDataMod;

// For "regserver" and "unregserver" among Args (with the program name):
// the code the program ends with at once; nullopt for any other command line.
// Needs no application object: it runs before the application exists.
std::optional<int> HandleProgramRegistration(const QStringList& args);
// Starts the service on the session bus, right after the instance lock, so
// that a program the bus started claims its name in time. Without a bus, or
// when the bus refuses it, says so on standard error and the program goes on
// without. Started with "embedding", the program ends once the last client
// has left. Exports with the dialog wait until ProvideExportDialog.
void StartProgramAutomation(const QStringList& args);
// A window of the start waits for the user: until ProvideExportDialog,
// exports with the dialog are refused at once, the error naming Window.
void RefuseExportsWhileStartWaitsOn(const QString& window);
// The program's windows exist: exports with the dialog run from now on, in
// ConfigMode, and DataMod's export command runs them too.
void ProvideExportDialog(TDataMod& dataMod, TConfigModeHooks configMode);
// Ends the service (its clients lose the log before the loader frees it)
// and the export command; a step of the orderly end. Safe to call again.
void StopProgramAutomation();

// Stops the automation on every way out of the scope.
struct ProgramAutomationScope {
    ProgramAutomationScope() = default;
    ~ProgramAutomationScope() { StopProgramAutomation(); }
    ProgramAutomationScope(const ProgramAutomationScope&) = delete;
    ProgramAutomationScope& operator=(const ProgramAutomationScope&) = delete;
};

}  // namespace kairon

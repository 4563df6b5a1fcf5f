#pragma once
// The controller's command "Export log to SQLite db...": the user picks the
// database file, then the export dialog exports the open project's log
// into it.
#include <QString>

#include <functional>

#include "ui/kit/ConfigModeHooks.h"

namespace kairon {

class IExportRunner;

// Asks for the database to export into (a new file, or one an earlier
// export made, which is added to); empty when the user cancelled.
QString AskExportTarget();
// Asks with AskTarget, then runs Runner's dialog on the chosen file without
// its extension. Nothing happens when the user cancelled. Both run inside
// ConfigMode, so tracking stays paused from the chooser to the export's end.
void ExportLogToDatabase(IExportRunner& runner, const std::function<QString()>& askTarget,
                         const TConfigModeHooks& configMode);

}  // namespace kairon

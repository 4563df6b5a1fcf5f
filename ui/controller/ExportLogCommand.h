#pragma once
// The controller's command "Export log to SQLite db...": the user picks the
// database file, then the export dialog exports the open project's log
// into it.
#include <QString>

#include <functional>

namespace kairon {

class IExportRunner;

// Asks for the database to export into (a new file, or one an earlier
// export made, which is added to); empty when the user cancelled.
QString AskExportTarget();
// Asks with AskTarget, then runs Runner's dialog on the chosen file without
// its extension. Nothing happens when the user cancelled.
void ExportLogToDatabase(IExportRunner& runner, const std::function<QString()>& askTarget);

}  // namespace kairon

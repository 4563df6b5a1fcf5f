/*
 * Asks the user for a SQLite file and exports the log into it, holding configuration mode from the
 * file dialog through the export.
 */
#include "ui/controller/ExportLogCommand.h"

#include <QFileDialog>
#include <QStringList>

#include "automation/ExportRunner.h"
#include "base/FileNames.h"

namespace kairon {

// Overwrite is not confirmed, and the default suffix is added to a name typed without one.
QString AskExportTarget() {
    QFileDialog dialog(nullptr, QStringLiteral("Please specify target file"));
    dialog.setObjectName(QStringLiteral("MDBConv"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("SQLite Database (*.sqlite)"));
    dialog.setDefaultSuffix(QStringLiteral("sqlite"));
    // An existing database is continued, not replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog, or one with no selection, yields an empty path, which
    // ExportLogToDatabase treats as no export.
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

void ExportLogToDatabase(IExportRunner& runner, const std::function<QString()>& askTarget,
                         const TConfigModeHooks& configMode) {
    // The scope is created first, so the file dialog already runs within configuration mode.
    const TConfigModeScope mode(configMode);
    const QString target = askTarget();
    if (target.isEmpty()) return;
    // The runner gets the chosen path with its extension removed.
    runner.RunWithDialog(RemoveFileExt(target));
}

}  // namespace kairon

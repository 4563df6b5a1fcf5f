/*
 * Runs the export dialog for an automation request and, when the dialog refuses to start, shows
 * the reason to the user and returns a result with nothing converted.
 */
#include "ui/export/DialogExportRunner.h"

#include <exception>

#include "base/UserMessages.h"
#include "tracking/ProductInfo.h"

namespace kairon {

TExportResult TDialogExportRunner::RunWithDialog(const QString& name) {
    TExportResult result;
    try {
        TfMDBConvert dialog(source_, configMode_);
        return dialog.Execute(name);
    } catch (const std::exception& e) {
        result.Error = QString::fromStdString(e.what());
    }
    // Reached only when the dialog's constructor threw; a dialog that ran returns its own result
    // above.
    UserMessages().Show(MessageKind::Error, QString::fromUtf8(kProductName), result.Error);
    return result;
}

}  // namespace kairon

/*
 * Runs an export through the export dialog and turns a std::exception thrown while building or
 * running it into an error result shown in a critical message box.
 */
#include "ui/DialogExportRunner.h"

#include <QMessageBox>

#include <exception>

#include "tracking/ProductInfo.h"

namespace kairon {

TExportResult TDialogExportRunner::RunWithDialog(const QString& name) {
    TExportResult result;
    try {
        TfMDBConvert dialog(source_, configMode_);
        // Any normal return skips the box below; only a thrown std::exception reaches it, and
        // other exception types pass on to the caller.
        return dialog.Execute(name);
    } catch (const std::exception& e) {
        result.Error = QString::fromStdString(e.what());
    }
    QMessageBox::critical(nullptr, QString::fromLatin1(kProductName), result.Error);
    return result;
}

}  // namespace kairon

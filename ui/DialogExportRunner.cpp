#include "ui/DialogExportRunner.h"

#include <QMessageBox>

#include <exception>

namespace kairon {

TExportResult TDialogExportRunner::RunWithDialog(const QString& name) {
    TExportResult result;
    try {
        TfMDBConvert dialog(source_, configMode_);
        return dialog.Execute(name);
    } catch (const std::exception& e) {
        result.Error = QString::fromStdString(e.what());
    }
    QMessageBox::critical(nullptr, "Tempiro Desk Chronicle", result.Error);
    return result;
}

}  // namespace kairon

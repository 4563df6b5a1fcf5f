#pragma once
// Runs the exports that automation clients ask for with the export dialog.
#include "automation/ExportRunner.h"
#include "ui/export/MDBConvert.h"

namespace kairon {

class TDialogExportRunner : public IExportRunner {
public:
    // Source must outlive the runner.
    TDialogExportRunner(const ILogSource& source, TConfigModeHooks configMode)
        : source_(source), configMode_(std::move(configMode)) {}

    // Runs the dialog. When it can't start (another export runs), tells the user and gives 0.
    TExportResult RunWithDialog(const QString& name) override;

private:
    const ILogSource& source_;
    TConfigModeHooks configMode_;
};

}  // namespace kairon

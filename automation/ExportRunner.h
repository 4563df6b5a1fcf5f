#pragma once
// Runs an export for an automation client with the program's progress
// dialog. The dialog reports failures to the user itself; the result's
// Converted goes back to the client.
#include <QString>

#include "automation/LogExport.h"

namespace kairon {

class IExportRunner {
public:
    virtual ~IExportRunner() = default;
    // Name is the client's name without its extension.
    virtual TExportResult RunWithDialog(const QString& name) = 0;
};

}  // namespace kairon

/*
 * Registers the Report handler, which opens at most one report viewer over the source's project
 * and log and blocks in Execute until that viewer closes.
 */
#include "ui/controller/ReportCommand.h"

#include <QPointer>

#include "tracking/Variables.h"
#include "ui/controller/DataMod.h"
#include "ui/kit/Forms.h"
#include "ui/reportviewer/RepBuilder.h"

namespace kairon {

void ProvideReportCommand(TDataMod& dataMod, TReportCommandSource source) {
    dataMod.ProvideCommand(dataMod.Report, [source = std::move(source)] {
        // Static, so it outlives each call. QPointer turns null when the viewer is destroyed, so
        // the next call builds a new one.
        static QPointer<TfRepBuilder> open;
        if (RaiseIfOpen(open)) return;
        TProject* project = source.Project();
        TLog* log = source.Log();
        // Nothing opens without both a project and a log.
        if (!project || !log) return;
        TfRepBuilder viewer(*project, *log, TemplatesFolder, {source.ConfigMode, {}, {}});
        open = &viewer;
        viewer.Execute();
    });
}

}  // namespace kairon

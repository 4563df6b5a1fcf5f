/*
 * Registers the view-log command, which runs a modal log viewer over the source's log with the
 * source's configuration-mode hooks, and does nothing when the source gives no log.
 */
#include "ui/controller/ViewLogCommand.h"

#include <QPointer>

#include "ui/controller/DataMod.h"
#include "ui/kit/Forms.h"
#include "ui/logviewer/ViewLog.h"

namespace kairon {

void ProvideViewLogCommand(TDataMod& dataMod, TViewLogCommandSource source) {
    dataMod.ProvideCommand(dataMod.ViewLog, [source = std::move(source)] {
        // QPointer resets itself to null once the stack-held viewer is destroyed after Execute
        // returns.
        static QPointer<TfViewLog> open;
        if (RaiseIfOpen(open)) return;
        TLog* log = source.Log();
        if (!log) return;
        TfViewLog viewer(*log, {source.ConfigMode, {}});
        open = &viewer;
        viewer.Execute();
    });
}

}  // namespace kairon

/*
 * Gives the Config action a command that runs the configuration dialog over the store, with the
 * action turned off while the dialog is open.
 */
#include "ui/controller/ConfigCommand.h"

#include <QScopeGuard>

#include "model/Broadcast.h"
#include "ui/controller/DataMod.h"
#include "ui/kit/Forms.h"

namespace kairon {

void ProvideConfigCommand(TDataMod& dataMod, TConfStore& store, TConfigHost host) {
    dataMod.ProvideCommand(dataMod.Config, [&dataMod, &store, host = std::move(host)] {
        dataMod.Config->setEnabled(false);
        // The guard also runs if Execute throws, so the action is always re-enabled and
        // WM_CONFIGCHANGED is posted only after the dialog has closed.
        const auto after = qScopeGuard([&dataMod] {
            dataMod.Config->setEnabled(true);
            PostToAllForms(WM_CONFIGCHANGED);
        });
        TfConfig dialog(host);
        dialog.Execute(store);
    });
}

}  // namespace kairon

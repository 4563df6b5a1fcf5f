/*
 * Registers the About command, which shows one modal About box and raises it when asked again
 * while it is open.
 */
#include "ui/controller/AboutCommand.h"

#include <QPointer>

#include "tracking/Deployment.h"
#include "ui/controller/DataMod.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/kit/Forms.h"

namespace kairon {

void ProvideAboutCommand(TDataMod& dataMod, TConfigModeHooks indicatorConfigMode) {
    dataMod.ProvideCommand(dataMod.AboutEx, [hooks = std::move(indicatorConfigMode)] {
        // A guarded pointer, so it goes null once the box on the stack is destroyed after exec.
        static QPointer<TfAbout> open;
        if (RaiseIfOpen(open)) return;
        TfAbout about({hooks, ShippedDeployment(), {}});
        open = &about;
        about.exec();
    });
}

}  // namespace kairon

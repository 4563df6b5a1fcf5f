#include "ui/controller/DescribeAppsCommand.h"

#include <QPointer>

#include "ui/appbase/AppBaseEditor.h"
#include "ui/controller/DataMod.h"

namespace kairon {

void ProvideDescribeAppsCommand(TDataMod& dataMod, TDescribeAppsCommandSource source) {
    dataMod.ProvideCommand(dataMod.DescribeApps, [source = std::move(source)] {
        static QPointer<TfAppBase> open;
        if (open) {
            open->raise();
            open->activateWindow();
            return;
        }
        TAppBase* appBase = source.AppBase();
        if (!appBase) return;
        TAppBaseHost host;
        host.ConfigMode = source.ConfigMode;
        host.AppsAddress = source.AppsAddress();
        TfAppBase window(*appBase, std::move(host));
        open = &window;
        window.Execute();
    });
}

}  // namespace kairon

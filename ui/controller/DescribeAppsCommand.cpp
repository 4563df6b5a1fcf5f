/*
 * Gives the DescribeApps action a command that brings an already open list forward. Otherwise it
 * builds a TfAppBase over the current collection and runs it until it is closed.
 */
#include "ui/controller/DescribeAppsCommand.h"

#include <QPointer>

#include "ui/appbase/AppBaseEditor.h"
#include "ui/controller/DataMod.h"
#include "ui/kit/Forms.h"

namespace kairon {

void ProvideDescribeAppsCommand(TDataMod& dataMod, TDescribeAppsCommandSource source) {
    dataMod.ProvideCommand(dataMod.DescribeApps, [source = std::move(source)] {
        // The static QPointer is shared by every run of this command and becomes null once the
        // window is destroyed.
        static QPointer<TfAppBase> open;
        if (RaiseIfOpen(open)) return;
        TAppBase* appBase = source.AppBase();
        // With no collection, nothing opens and configuration mode is not entered.
        if (!appBase) return;
        TAppBaseHost host;
        host.ConfigMode = source.ConfigMode;
        host.AppsAddress = source.AppsAddress;
        TfAppBase window(*appBase, std::move(host));
        open = &window;
        window.Execute();
    });
}

}  // namespace kairon

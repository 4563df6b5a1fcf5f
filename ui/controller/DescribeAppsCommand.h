#pragma once
// The controller's "Describe applications" command: the description list
// over the collection of unknown applications, inside configuration mode.
// One list at a time: asked again while it is open, the command brings it
// to the front.
#include <QString>

#include <functional>

#include "ui/kit/ConfigModeHooks.h"

namespace kairon {

class TAppBase;
class TDataMod;

struct TDescribeAppsCommandSource {
    // The collection; nullptr while unknown applications are not traced.
    std::function<TAppBase*()> AppBase;
    TConfigModeHooks ConfigMode;
    // Where descriptions are sent; empty when the build names no address.
    QString AppsAddress;
};

void ProvideDescribeAppsCommand(TDataMod& dataMod, TDescribeAppsCommandSource source);

}  // namespace kairon

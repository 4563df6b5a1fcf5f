#pragma once
// The controller's "View tasks log ..." command: the log viewer over the
// loaded project's log, inside configuration mode. One viewer at a time:
// asked again while it is open, the command brings it to the front.
#include <functional>

#include "ui/kit/ConfigModeHooks.h"

namespace kairon {

class TDataMod;
class TLog;

struct TViewLogCommandSource {
    std::function<TLog*()> Log;
    TConfigModeHooks ConfigMode;
};

void ProvideViewLogCommand(TDataMod& dataMod, TViewLogCommandSource source);

}  // namespace kairon

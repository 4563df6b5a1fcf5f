#pragma once
// The controller's "Make report..." command: the report viewer over the
// loaded project and its log, inside configuration mode. One viewer at a
// time: asked again while it is open, the command brings it to the front.
#include <functional>

#include "ui/export/MDBConvert.h"

namespace kairon {

class TDataMod;
class TLog;
class TProject;

struct TReportCommandSource {
    std::function<TProject*()> Project;
    std::function<TLog*()> Log;
    TConfigModeHooks ConfigMode;
};

void ProvideReportCommand(TDataMod& dataMod, TReportCommandSource source);

}  // namespace kairon

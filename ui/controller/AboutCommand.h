#pragma once
// The controller's "About... " command: the About box, inside the
// indicator's configuration mode. Asked again while it is open, the command
// brings it to the front.
#include "ui/kit/ConfigModeHooks.h"

namespace kairon {

class TDataMod;

void ProvideAboutCommand(TDataMod& dataMod, TConfigModeHooks indicatorConfigMode);

}  // namespace kairon

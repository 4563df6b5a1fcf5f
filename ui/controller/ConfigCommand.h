#pragma once
// The controller's "Configure..." command: the configuration dialog over the
// program's settings. The command is off while the dialog is open, so no
// second one opens; every form hears of the change afterwards.
#include "ui/dialogs/Configuration.h"

namespace kairon {

class TDataMod;

// Host gives the dialog's seams; Store is the program's settings.
void ProvideConfigCommand(TDataMod& dataMod, TConfStore& store, TConfigHost host);

}  // namespace kairon

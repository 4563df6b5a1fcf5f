#pragma once
// The controller's "Configure AutoGroups" command: the autogroup manager over
// the loaded project, with no autogroup preselected. Nothing opens while no
// project is loaded.
#include <functional>

#include "ui/dialogs/PrjGroups.h"

namespace kairon {

class TDataMod;

// Host gives the dialog's seams; Project the loaded project (nullptr: none).
void ProvideAutoGroupsCommand(TDataMod& dataMod, TConfStore& store,
                              std::function<TProject*()> project, TPrjGroupsHost host);

}  // namespace kairon

/*
 * Registers the AutoGroups command. Each trigger asks project() for the loaded project and opens
 * the modal group manager over it, doing nothing while that returns nullptr.
 */
#include "ui/controller/AutoGroupsCommand.h"

#include "ui/controller/DataMod.h"

namespace kairon {

void ProvideAutoGroupsCommand(TDataMod& dataMod, TConfStore& store,
                              std::function<TProject*()> project, TPrjGroupsHost host) {
    // store is captured by reference, so it must outlive the command held by dataMod.
    dataMod.ProvideCommand(dataMod.AutoGrpCont,
                           [&store, project = std::move(project), host = std::move(host)] {
                               TProject* loaded = project();
                               if (loaded == nullptr) return;
                               TfPrjGroups dialog(*loaded, store, host);
                               dialog.ShowFor(nullptr);
                           });
}

}  // namespace kairon

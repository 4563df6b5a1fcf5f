#include "tracking/HookGlobals.h"

#include "platform/ipc/SharedCommonArea.h"

namespace kairon {

std::unique_ptr<ICommonArea> CommonArea;

void OpenCommonArea() { CommonArea = std::make_unique<SharedCommonArea>(); }

}  // namespace kairon

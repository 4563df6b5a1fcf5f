#pragma once
// Objects shared with the input hook, alive for the whole run.
#include <memory>

#include "platform/ipc/CommonArea.h"

namespace kairon {

// The shared area with the key counter; made before anything else runs.
extern std::unique_ptr<ICommonArea> CommonArea;

// Creates or opens the shared area. Throws IpcError when it can't be used.
void OpenCommonArea();

}  // namespace kairon

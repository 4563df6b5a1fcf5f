#pragma once
// Objects shared with the input hook, alive for the whole run.
#include <memory>
#include <string>
#include <vector>

#include "platform/ipc/CommonArea.h"

namespace kairon {

// The shared area with the key counter; made before anything else runs.
extern std::unique_ptr<ICommonArea> CommonArea;

// Creates the shared area. Only the holder of the instance lock calls it:
// the shared objects a previous run left behind (the area and the named
// events) are removed first, so the run starts with a zero key count and
// clear events. Throws IpcError when an object can't be removed or used
// (one that belongs to another user among them).
void OpenCommonArea();

// Removes the shared objects' names at the end of the run; mappings stay
// valid until the process ends. Throws IpcError when one can't be removed.
void RemoveSharedObjects();

// The files of the shared objects, for the crash handler to remove.
std::vector<std::string> SharedObjectPaths();

}  // namespace kairon

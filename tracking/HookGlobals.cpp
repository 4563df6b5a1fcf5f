/*
 * Holds the process-wide shared area and the one list of named shared objects. Creation,
 * end-of-run removal and the crash handler's file paths all walk that same list, so a name added
 * to it is covered by all three.
 */
#include "tracking/HookGlobals.h"

#include <string_view>
#include <vector>

#include "platform/ipc/IpcObjectName.h"
#include "platform/ipc/SharedCommonArea.h"
#include "platform/ipc/SharedMemory.h"

namespace kairon {

std::unique_ptr<ICommonArea> CommonArea;

namespace {
constexpr std::string_view kSharedObjects[] = {kCommonAreaName, kUserActiveEventName,
                                               kTeacherLiveEventName};
}  // namespace

void OpenCommonArea() {
    // Must run before the area is constructed, so the new area is never one that a previous run
    // left behind.
    RemoveSharedObjects();
    CommonArea = std::make_unique<SharedCommonArea>();
}

std::vector<std::string> SharedObjectPaths() {
    std::vector<std::string> paths;
    for (std::string_view name : kSharedObjects)
        paths.push_back(SharedMemoryPath(IpcObjectName(name)));
    return paths;
}

void RemoveSharedObjects() {
    for (std::string_view name : kSharedObjects) UnlinkSharedMemory(IpcObjectName(name));
}

}  // namespace kairon

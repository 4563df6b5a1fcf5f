#include "platform/ProgramLauncher.h"

#include "platform/DesktopProgramLauncher.h"

#include <atomic>

namespace kairon {

namespace {

DesktopProgramLauncher gDesktopLauncher;
std::atomic<IProgramLauncher*> gLauncher{&gDesktopLauncher};

}  // namespace

IProgramLauncher& ProgramLauncher() { return *gLauncher.load(); }

void SetProgramLauncher(IProgramLauncher* launcher) {
    gLauncher.store(launcher ? launcher : &gDesktopLauncher);
}

}  // namespace kairon

#include "platform/ProgramLauncher.h"

#include "platform/DesktopProgramLauncher.h"

#include <atomic>

namespace kairon {

namespace {

DesktopProgramLauncher gDesktopLauncher;
std::atomic<IProgramLauncher*> gLauncher{&gDesktopLauncher};

}  // namespace

std::optional<TOpenFailure> XdgOpenerFailure(int exitCode) {
    // The codes the xdg-utils share: 1 a wrong command line, 2 a file that
    // does not exist, 3 a required tool not found, 4 the action failed,
    // 5 a file that may not be read. The opener passes on no code of the
    // program it ran, so any code but these is its own end by an error.
    constexpr int kFileMissing = 2;
    constexpr int kToolMissing = 3;
    switch (exitCode) {
        case 0: return std::nullopt;
        case kFileMissing: return TOpenFailure::Missing;
        case kToolMissing: return TOpenFailure::NoProgram;
        default: return TOpenFailure::ProgramFailed;
    }
}

IProgramLauncher& ProgramLauncher() { return *gLauncher.load(); }

void SetProgramLauncher(IProgramLauncher* launcher) {
    gLauncher.store(launcher ? launcher : &gDesktopLauncher);
}

}  // namespace kairon

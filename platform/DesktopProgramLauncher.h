#pragma once
// The launcher of the desktop session: URLs and files go to xdg-open, whose
// exit code within a short wait tells whether a handler took them.
#include "platform/ProgramLauncher.h"

namespace kairon {

class DesktopProgramLauncher final : public IProgramLauncher {
public:
    bool OpenUrl(const QUrl& url) override;
    bool StartDetached(const QString& program, const QStringList& args) override;
    TBriefRun RunBriefly(const QString& program, const QStringList& args, int waitMs) override;
};

}  // namespace kairon

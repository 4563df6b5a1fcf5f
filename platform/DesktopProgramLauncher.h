#pragma once
// The launcher of the desktop session: URLs and files go to xdg-open, whose
// exit code, whenever it comes, tells whether a handler took them and, when
// none did, why (XdgOpenerFailure).
#include "platform/ProgramLauncher.h"

namespace kairon {

class DesktopProgramLauncher final : public IProgramLauncher {
public:
    void OpenUrl(const QUrl& url, std::function<void(TOpenFailure)> onFailure) override;
    bool StartDetached(const QString& program, const QStringList& args) override;
    TBriefRun RunBriefly(const QString& program, const QStringList& args, int waitMs) override;
};

}  // namespace kairon

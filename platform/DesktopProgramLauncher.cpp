#include "platform/DesktopProgramLauncher.h"

#include <QProcess>

#include "platform/BriefRun.h"

namespace kairon {

bool DesktopProgramLauncher::OpenUrl(const QUrl& url) {
    // The URL is one argument of its own, fully percent-encoded.
    return StartDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

bool DesktopProgramLauncher::StartDetached(const QString& program, const QStringList& args) {
    return QProcess::startDetached(program, args);
}

TBriefRun DesktopProgramLauncher::RunBriefly(const QString& program, const QStringList& args,
                                             int waitMs) {
    return RunProgramBriefly(program, args, waitMs);
}

}  // namespace kairon

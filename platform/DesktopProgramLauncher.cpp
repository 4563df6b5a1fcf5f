#include "platform/DesktopProgramLauncher.h"

#include <QProcess>

#include "platform/BriefRun.h"
#include "platform/WatchedRun.h"

namespace kairon {

void DesktopProgramLauncher::OpenUrl(const QUrl& url, std::function<void(TOpenFailure)> onFailure) {
    // xdg-open runs for as long as a browser it starts in the foreground,
    // and on a busy machine it takes seconds to find that there is none
    // (code 3) or that the handler failed (code 4): its end is awaited
    // from the event loop. The URL is one argument of its own, fully
    // percent-encoded.
    const bool started = StartWatched(
        QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)}, [onFailure](int exitCode) {
            if (const std::optional<TOpenFailure> failure = XdgOpenerFailure(exitCode))
                onFailure(*failure);
        });
    if (!started) onFailure(TOpenFailure::NoProgram);
}

bool DesktopProgramLauncher::StartDetached(const QString& program, const QStringList& args) {
    return QProcess::startDetached(program, args);
}

TBriefRun DesktopProgramLauncher::RunBriefly(const QString& program, const QStringList& args,
                                             int waitMs) {
    return RunProgramBriefly(program, args, waitMs);
}

}  // namespace kairon

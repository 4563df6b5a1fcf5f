#include "platform/DesktopProgramLauncher.h"

#include <QProcess>

#include "platform/BriefRun.h"

namespace kairon {

namespace {

// xdg-open runs for as long as a browser it starts in the foreground: one
// still running after this wait has handed the URL on. A failure (no
// handler for the URL, code 3; a handler that failed, code 4) ends sooner.
constexpr int kOpenWaitMs = 1000;

}  // namespace

bool DesktopProgramLauncher::OpenUrl(const QUrl& url) {
    // The URL is one argument of its own, fully percent-encoded.
    const TBriefRun run =
        RunBriefly(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)}, kOpenWaitMs);
    return run.outcome == TBriefRun::Outcome::StillRunning ||
           (run.outcome == TBriefRun::Outcome::Finished && run.exitCode == 0);
}

bool DesktopProgramLauncher::StartDetached(const QString& program, const QStringList& args) {
    return QProcess::startDetached(program, args);
}

TBriefRun DesktopProgramLauncher::RunBriefly(const QString& program, const QStringList& args,
                                             int waitMs) {
    return RunProgramBriefly(program, args, waitMs);
}

}  // namespace kairon

#include "platform/DesktopProgramLauncher.h"

#include <QProcess>

namespace kairon {

bool DesktopProgramLauncher::OpenUrl(const QUrl& url) {
    // The URL is one argument of its own, fully percent-encoded.
    return StartDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

bool DesktopProgramLauncher::StartDetached(const QString& program, const QStringList& args) {
    return QProcess::startDetached(program, args);
}

}  // namespace kairon

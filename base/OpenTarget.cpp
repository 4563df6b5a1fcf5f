#include "base/OpenTarget.h"

#include "base/UserMessages.h"
#include "platform/ProgramLauncher.h"

#include <QFileInfo>
#include <QUrl>

#include <optional>

namespace kairon {

namespace {

bool IsAllowedScheme(const QString& scheme) {
    return scheme == u"http" || scheme == u"https" || scheme == u"file" || scheme == u"mailto";
}

// The URL to hand to the launcher, or nothing when Target may not be opened.
std::optional<QUrl> TargetUrl(const QString& target) {
    if (target.isEmpty()) return std::nullopt;
    const bool isUrl = target.contains(QLatin1String("://")) ||
                       target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    const QUrl url = isUrl ? QUrl(target) : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    if (!url.isValid() || !IsAllowedScheme(url.scheme())) return std::nullopt;
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return std::nullopt;
    return url;
}

}  // namespace

void OpenTarget(const QString& target) {
    const auto tell = [target] {
        UserMessages().Show(MessageKind::Error, QStringLiteral("Error"),
                            QStringLiteral("Unable to open target: \"%1\"").arg(target));
    };
    const std::optional<QUrl> url = TargetUrl(target);
    if (url) ProgramLauncher().OpenUrl(*url, tell);
    else tell();
}

}  // namespace kairon

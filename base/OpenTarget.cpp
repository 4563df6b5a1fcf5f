/*
 * Turns a target string into a URL of an allowed scheme, hands it to the installed program
 * launcher, and reports any refusal or failure in an error box. TargetUrl filters the scheme,
 * OpenWithDesktop checks local files before launching, and OpenTarget links the two with a
 * callback that words the failure.
 */
#include "base/OpenTarget.h"

#include "base/UserMessages.h"

#include <QFileInfo>

#include <optional>

namespace kairon {

namespace {

bool IsAllowedScheme(const QString& scheme) {
    return scheme == u"http" || scheme == u"https" || scheme == u"file" || scheme == u"mailto";
}

// The URL to hand to the launcher, or nothing when Target may not be opened.
std::optional<QUrl> TargetUrl(const QString& target) {
    if (target.isEmpty()) return std::nullopt;
    // Text with "://" or a "mailto:" prefix is parsed as a URL. Anything else is a path, made
    // absolute against the current folder, so "help.html" opens the file of that name in that
    // folder.
    const bool isUrl = target.contains(QLatin1String("://")) ||
                       target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    const QUrl url = isUrl ? QUrl(target) : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    // An invalid URL, or a scheme other than http, https, file or mailto, yields nothing.
    if (!url.isValid() || !IsAllowedScheme(url.scheme())) return std::nullopt;
    return url;
}

void TellNotOpened(const QString& target, const QString& why) {
    UserMessages().Show(MessageKind::Error, QStringLiteral("Error"),
                        QStringLiteral("Unable to open \"%1\": %2.").arg(target, why));
}

}  // namespace

QString OpenFailureText(TOpenFailure failure) {
    switch (failure) {
        case TOpenFailure::Missing: return QStringLiteral("the file was not found");
        case TOpenFailure::NoProgram: return QStringLiteral("no program is set up to open it");
        case TOpenFailure::ProgramFailed:
            return QStringLiteral("the program that opened it ended with an error");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

void OpenWithDesktop(const QUrl& url, std::function<void(TOpenFailure)> onFailure) {
    // A missing local file is reported before the launcher is asked, so no program starts for it.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        onFailure(TOpenFailure::Missing);
        return;
    }
    ProgramLauncher().OpenUrl(url, std::move(onFailure));
}

void OpenTarget(const QString& target) {
    const std::optional<QUrl> url = TargetUrl(target);
    if (!url) {
        TellNotOpened(target, QStringLiteral("only web pages, mail links and files are opened"));
        return;
    }
    OpenWithDesktop(
        *url, [target](TOpenFailure failure) { TellNotOpened(target, OpenFailureText(failure)); });
}

}  // namespace kairon

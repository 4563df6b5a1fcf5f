/*
 * Binds the help, tutorial and web-page actions. Local pages go through OpenPage, which opens them
 * with the desktop and reports any failure, whenever it comes, as an error naming the path and the
 * reason. Web-page commands are built from the site host and bound only when a host is given.
 */
#include "ui/controller/HelpCommands.h"

#include <QUrl>

#include "base/OpenTarget.h"
#include "base/UserMessages.h"
#include "tracking/ProductInfo.h"
#include "ui/controller/DataMod.h"

namespace kairon {

namespace {

void OpenPage(const QString& path) {
    OpenWithDesktop(QUrl::fromLocalFile(path), [path](TOpenFailure failure) {
        UserMessages().Show(MessageKind::Error, QString::fromLatin1(kProductName),
                            QStringLiteral("Help \"%1\" could not be opened: %2.")
                                .arg(path, OpenFailureText(failure)));
    });
}

}  // namespace

void ProvideHelpCommands(TDataMod& dataMod, const QString& docsFolder, const QString& siteHost) {
    dataMod.ProvideCommand(dataMod.Help,
                           [docsFolder] { OpenPage(docsFolder + QStringLiteral("help.html")); });
    dataMod.ProvideCommand(dataMod.showTutorial, [docsFolder] {
        OpenPage(docsFolder + QStringLiteral("tutorial.html"));
    });
    // Without a host the three web actions get no command and stay disabled.
    if (siteHost.isEmpty()) return;
    const auto page = [siteHost](const char* name) {
        return [url = QStringLiteral("https://%1/en/%2").arg(siteHost, QLatin1String(name))] {
            OpenTarget(url);
        };
    };
    dataMod.ProvideCommand(dataMod.fbHomePage, page("tmpr11.php"));
    dataMod.ProvideCommand(dataMod.fbNewsPage, page("news.php"));
    dataMod.ProvideCommand(dataMod.fbDownloadPage, page("download.php"));
}

}  // namespace kairon

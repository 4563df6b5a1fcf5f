#include "ui/controller/HelpCommands.h"

#include <QFileInfo>
#include <QUrl>

#include "base/OpenTarget.h"
#include "base/UserMessages.h"
#include "platform/ProgramLauncher.h"
#include "tracking/ProductInfo.h"
#include "ui/controller/DataMod.h"

namespace kairon {

namespace {

// The codes the old shell gave, which the message names.
constexpr int kPageNotFound = 2;
constexpr int kNoProgram = 31;

void TellNotOpened(const QString& path, int error) {
    UserMessages().Show(MessageKind::Error, QString::fromLatin1(kProductName),
                        QStringLiteral("Help \"%1\" could not be started (error %2) because no web "
                                       "browser is installed or the help file was not found.")
                            .arg(path)
                            .arg(error));
}

void OpenPage(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        TellNotOpened(path, kPageNotFound);
        return;
    }
    ProgramLauncher().OpenUrl(QUrl::fromLocalFile(path),
                              [path] { TellNotOpened(path, kNoProgram); });
}

}  // namespace

void ProvideHelpCommands(TDataMod& dataMod, const QString& docsFolder, const QString& siteHost) {
    dataMod.ProvideCommand(dataMod.Help,
                           [docsFolder] { OpenPage(docsFolder + QStringLiteral("help.html")); });
    dataMod.ProvideCommand(dataMod.showTutorial, [docsFolder] {
        OpenPage(docsFolder + QStringLiteral("tutorial.html"));
    });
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

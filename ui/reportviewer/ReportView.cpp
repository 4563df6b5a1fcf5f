/*
 * Shows a local report file in a text browser and prints it. ShowFile either reloads the file or
 * loads a new URL. loadResource and doSetSource both pass every URL through IsOnDisk, so a
 * non-local resource or link is ignored.
 */
#include "ui/reportviewer/ReportView.h"

#include <QFileInfo>
#include <QPrinter>
#include <QUrl>

namespace kairon {

namespace {

// The path is escaped so that characters such as < or & in it show as text.
QString MissingPage(const QString& path) {
    return QStringLiteral("<html><body><h3>No description available</h3><p>The page \"%1\" was not found.</p>"
                          "</body></html>")
        .arg(path.toHtmlEscaped());
}

}  // namespace

TReportBrowser::TReportBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("WebBrowser"));
    setOpenExternalLinks(false);
}

void TReportBrowser::ShowFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        setHtml(MissingPage(path));
        return;
    }
    // The path is made absolute so that a relative path and its absolute form give the same URL
    // for the comparison below.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // Asked for the page on show, the browser only scrolls: the file may
    // have been made anew since.
    if (source() == url)
        reload();
    else
        setSource(url);
}

void TReportBrowser::Print(QPrinter& printer) { document()->print(&printer); }

QString TReportBrowser::PlainText() const { return toPlainText(); }

bool TReportBrowser::IsOnDisk(const QUrl& url) const {
    const QUrl resolved = url.isRelative() ? source().resolved(url) : url;
    return resolved.isLocalFile() || resolved.isEmpty();
}

QVariant TReportBrowser::loadResource(int type, const QUrl& name) {
    if (!IsOnDisk(name)) return {};
    return QTextBrowser::loadResource(type, name);
}

void TReportBrowser::doSetSource(const QUrl& url, QTextDocument::ResourceType type) {
    if (!IsOnDisk(url)) return;
    QTextBrowser::doSetSource(url, type);
}

}  // namespace kairon

/*
 * Lists the templates folder's ini files as report base names and reads one shared item from disk
 * on request.
 */
#include "reports/ReportList.h"

#include <QDir>

#include "reports/ReportTexts.h"

namespace kairon {

TReportList::TReportList(TProject& project, TLog& log, QString templatesFolder)
    : TReporter(project, log), templatesFolder_(std::move(templatesFolder)) {
    ScanTemplates();
}

void TReportList::ScanTemplates() {
    baseNames_.clear();
    const QStringList files =
        QDir(templatesFolder_).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    // chopped(4) drops ".ini": "Apps.ini" in "/t/" becomes "/t/Apps".
    for (const QString& file : files) baseNames_ << templatesFolder_ + file.chopped(4);
}

TReportItem& TReportList::Items(int index) {
    if (index < 0 || index >= Count()) throw EReportList(QStringLiteral("Index %1 out of range").arg(index));
    // Rereads the file on every call into the one shared item, so a reference from an earlier call
    // now shows this index.
    sharedItem_.LoadFromIni(baseNames_[index]);
    return sharedItem_;
}

QString TReportList::ResultFileFor(const TReportItem& item) const {
    return templatesFolder_ + QStringLiteral("$result.") + CheckedReportType(item.ReportType);
}

}  // namespace kairon

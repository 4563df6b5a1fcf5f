/*
 * Derives the database file name an export writes from the name it is given.
 */
#include "automation/ExportFileName.h"

#include "base/FileNames.h"

namespace kairon {

namespace {
const QString kDatabaseExtension = QStringLiteral(".sqlite");
}  // namespace

QString ExportDatabaseFileName(const QString& name) {
    if (name.endsWith(kDatabaseExtension, Qt::CaseInsensitive)) return name;
    return name + kDatabaseExtension;
}

QString RequestedExportFileName(const QString& name) {
    // The given extension goes first, so "/a/out.tar.db" gives "/a/out.tar.sqlite".
    return ExportDatabaseFileName(RemoveFileExt(name));
}

}  // namespace kairon

/*
 * Splits extensions off paths, adds a trailing "/" separator, and creates empty files without
 * truncating ones that exist.
 */
#include "base/FileNames.h"

#include "base/FileErrors.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

namespace kairon {

QString RemoveFileExt(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder name: in "/dir.x/name" the dot is at 4 and
    // the slash at 6, so the path is returned unchanged.
    if (dot < 0 || dot < path.lastIndexOf(u'/')) return path;
    return path.left(dot);
}

QString AddTrailingSeparator(const QString& path) {
    if (path.isEmpty() || path.endsWith(u'/')) return path;
    return path + u'/';
}

void CreateFileIfMissing(const QString& fileName) {
    QFile file(fileName);
    // NewOnly never opens (nor truncates) a file that exists already.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
    // The open failed, but an existing regular file is the result wanted.
    if (QFileInfo(fileName).isFile()) return;
    QString reason;
    // Asks first whether something other than a regular file holds the name, so that reason is
    // given instead of Qt's general error text.
    if (!IsRegularFileOrMissing(fileName, reason)) throw EFCreateError(fileName, reason);
    throw EFCreateError(fileName, file.errorString());
}

}  // namespace kairon

/*
 * Creates and removes the user's autostart desktop entry. Each public call turns the name into a
 * path under the autostart folder through EntryPath, which rejects names that could leave that
 * folder. Creation builds the entry text and writes it atomically, while removal deletes the file
 * when it exists. Folder, write and delete failures are raised as AutostartError.
 */
#include "platform/autostart/StartupShortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/AtomicFile.h"
#include "platform/UserConfigFolder.h"
#include "platform/autostart/DesktopEntry.h"

namespace kairon {

namespace {

QString EntryPath(const QString& name) {
    // Empty names, names holding any slash (so "../x" and "a/b" too) and names holding a null
    // character are rejected before any file is touched.
    if (name.isEmpty() || name.contains(u'/') || name.contains(QChar(u'\0')))
        throw std::invalid_argument("Invalid autostart entry name: '" + name.toStdString() + "'");
    return GetStartupFolder() + u'/' + name + QStringLiteral(".desktop");
}

void WriteEntry(const QString& path, const QByteArray& content) {
    // mkpath makes every missing parent folder and succeeds when the folder already exists; it
    // fails when a plain file stands in the way.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw AutostartError(QStringLiteral("Unable to create the folder of '%1'").arg(path));
    try {
        WriteFileAtomically(path, content);
    } catch (const FileWriteError& e) {
        // FileWriteError is rethrown as AutostartError, so callers have one error type to catch.
        throw AutostartError(QString::fromStdString(e.what()));
    }
}

}  // namespace

QString GetStartupFolder() {
    return UserConfigFolder() + QStringLiteral("/autostart");
}

bool StartupShortcutExists(const QString& Name) { return QFileInfo::exists(EntryPath(Name)); }

void SetStartupShortcut(const QString& Target, const QString& Name, bool Create) {
    const QString path = EntryPath(Name);
    if (Create) {
        WriteEntry(path, ApplicationEntryText(Target, Name));
        return;
    }
    QFile entry(path);
    // A missing entry is no error; errorString gives the reason when remove fails.
    if (entry.exists() && !entry.remove())
        throw AutostartError(
            QStringLiteral("Unable to delete '%1': %2").arg(path, entry.errorString()));
}

}  // namespace kairon

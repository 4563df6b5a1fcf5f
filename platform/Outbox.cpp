/*
 * Writes a file for another program into a folder of the user's own, checking the folder before
 * any file goes in. The folder is made if missing, must then be a real directory owned by the
 * effective user, and is narrowed to mode 0700. Expired regular files are swept first, then
 * mkostemps creates a fresh name exclusively. A scope guard closes the descriptor and removes the
 * file on any throw after creation; only a full write, fsync and close keep it.
 */
#include "platform/Outbox.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/UserCacheFolder.h"

namespace kairon {

namespace {

// Every refusal goes through here, so all messages share one form with the cleaned folder path; it
// never returns.
[[noreturn]] void CannotCreate(const QString& folder, const QString& reason) {
    throw std::runtime_error(
        QStringLiteral("Unable to create a file in the outbox folder \"%1\". %2")
            .arg(QDir::cleanPath(folder), reason)
            .toStdString());
}

// Why the folder that stands under Path (lstat's Info) is refused.
QString RefusedFolderReason(const struct stat& info) {
    // Order matters: lstat reports a link as S_ISLNK and not S_ISDIR, so without this test first a
    // link would read as "not a folder".
    if (S_ISLNK(info.st_mode)) return QStringLiteral("It is a link, not a folder.");
    if (!S_ISDIR(info.st_mode)) return QStringLiteral("It is not a folder.");
    // Reached only for a directory, which the caller refuses only when its owner differs from the
    // effective user.
    return QStringLiteral("It belongs to another user.");
}

void RemoveOldFiles(const QByteArray& folder, std::chrono::seconds maxAge) {
    DIR* dir = opendir(folder.constData());
    if (dir == nullptr) return;
    // Example: with maxAge of one hour at time T, files whose mtime is before T-3600 are removed;
    // a file exactly at the limit stays.
    const time_t limit = std::time(nullptr) - static_cast<time_t>(maxAge.count());
    while (const dirent* entry = readdir(dir)) {
        struct stat info {};
        // Entries that vanish between readdir and fstatat are skipped. AT_SYMLINK_NOFOLLOW makes a
        // link report as a link, so it never passes S_ISREG.
        if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // A failed unlink is ignored; the write goes on either way.
        if (S_ISREG(info.st_mode) && info.st_mtime < limit) unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

}  // namespace

QString OutboxFolder() { return UserCacheFolder() + QStringLiteral("/Quenmark/Kairon/outbox/"); }

QString WriteOutboxFile(const QString& folder, const QString& prefix, const QString& suffix,
                        const QByteArray& content, std::chrono::seconds maxAge) {
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    struct stat info {};
    // errno is saved before lstat can overwrite it. If something stands under the path, its kind
    // is the reason; if nothing does, the mkpath failure is.
    if (!QDir().mkpath(folder)) {
        const int error = errno;
        CannotCreate(folder, lstat(path.constData(), &info) == 0 ? RefusedFolderReason(info)
                                                                 : FileErrorReason(error));
    }
    // A link in the folder's place would lead the file somewhere we never chose.
    if (lstat(path.constData(), &info) != 0) CannotCreate(folder, FileErrorReason(errno));
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        CannotCreate(folder, RefusedFolderReason(info));
    // Only the permission bits are compared, so chmod runs only when they differ from 0700.
    if ((info.st_mode & 0777) != 0700 && chmod(path.constData(), 0700) != 0)
        CannotCreate(folder, FileErrorReason(errno));
    RemoveOldFiles(path, maxAge);

    // The six X's must sit right before the suffix; mkostemps gets the suffix length in encoded
    // bytes so it finds them.
    QByteArray name = path + '/' + QFile::encodeName(prefix) + "XXXXXX" + QFile::encodeName(suffix);
    // O_EXCL: a name someone planted, link or not, is never opened.
    const int fd =
        mkostemps(name.data(), static_cast<int>(QFile::encodeName(suffix).size()), O_CLOEXEC);
    if (fd < 0) CannotCreate(folder, FileErrorReason(errno));
    const QString fileName = QFile::decodeName(name);
    // Set to -1 before close is tried, so the guard never closes the descriptor a second time,
    // even when close itself fails.
    int open = fd;
    bool kept = false;
    const auto cleanup = qScopeGuard([&] {
        if (open >= 0) close(open);
        if (!kept) unlink(name.constData());
    });
    if (fchmod(fd, 0600) != 0)
        throw FileWriteError(fileName, QStringLiteral("setting its permissions"),
                             FileErrorReason(errno));
    if (!WriteAll(fd, content))
        throw FileWriteError(fileName, QStringLiteral("writing"), FileErrorReason(errno));
    if (fsync(fd) != 0)
        throw FileWriteError(fileName, QStringLiteral("syncing"), FileErrorReason(errno));
    open = -1;
    if (close(fd) != 0)
        throw FileWriteError(fileName, QStringLiteral("closing"), FileErrorReason(errno));
    // Set last: any throw above leaves this false, and the guard unlinks the half-written file.
    kept = true;
    return fileName;
}

}  // namespace kairon

/*
 * Replaces a file by writing the content to a unique temporary beside it, giving it the old file's
 * mode, flushing and closing it, renaming it over the target and syncing the folder. Each failing
 * step throws FileWriteError with the step and the errno text, and TTemporary's destructor then
 * deletes the temporary. A temporary is named target + ".saving-" + six characters filled in by
 * mkostemp. IsAtomicWriteLeftover recognizes that pattern, so RemoveAtomicWriteLeftovers can
 * delete temporaries an interrupted save left behind.
 */
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kairon {

namespace {

constexpr QLatin1StringView kTemporaryMarker(".saving-");
constexpr int kRandomLength = 6;  // the XXXXXX of mkostemp

// The temporary file, removed unless it was renamed over the target.
class TTemporary {
public:
    explicit TTemporary(const QString& target) { fd_ = CreateFileBeside(target, name_); }
    ~TTemporary() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(name_.constData());
    }
    TTemporary(const TTemporary&) = delete;
    TTemporary& operator=(const TTemporary&) = delete;

    bool Opened() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const QByteArray& name() const { return name_; }
    // The close reports delayed write errors of some file systems.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    // After the rename the temporary's name is the target's new content, and unlinking it would
    // delete the saved file.
    void Renamed() { renamed_ = true; }

private:
    QByteArray name_;
    int fd_ = -1;
    bool renamed_ = false;
};

mode_t NewFileMode() {
    // umask can only be read by setting it, so it is set to 0 and restored. For example, a mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The mode the replaced file had, or the one a new file gets.
mode_t TargetMode(const QByteArray& target) {
    struct stat info {};
    // Keeps the permission bits, including setuid, setgid and sticky, of a regular file only. A
    // missing target or anything else gets the new-file mode.
    if (::stat(target.constData(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    return NewFileMode();
}

void SyncFolder(const QString& fileName) {
    // Syncing the folder makes the rename itself durable, not only the file's data.
    const int folder = ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

}  // namespace

QString FileErrorReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool WriteAll(int fd, const QByteArray& content) {
    const char* data = content.constData();
    size_t left = static_cast<size_t>(content.size());
    while (left > 0) {
        const ssize_t put = ::write(fd, data, left);
        // A write interrupted by a signal is retried, and partial writes advance through the rest
        // of the content.
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write that takes nothing would be retried for ever.
            if (put == 0) errno = ENOSPC;
            return false;
        }
        data += put;
        left -= static_cast<size_t>(put);
    }
    return true;
}

FileWriteError::FileWriteError(const QString& fileName, const QString& step, const QString& reason)
    : std::runtime_error(QStringLiteral("Unable to write the file \"%1\" (%2): %3.")
                             .arg(QDir::toNativeSeparators(fileName), step, reason)
                             .toStdString()),
      fileName_(fileName) {}

void WriteFileAtomically(const QString& fileName, const QByteArray& content) {
    const QByteArray target = QFile::encodeName(fileName);
    TTemporary temporary(fileName);
    if (!temporary.Opened())
        throw FileWriteError(fileName, QStringLiteral("creating its temporary file"),
                             FileErrorReason(errno));
    if (!WriteAll(temporary.fd(), content))
        throw FileWriteError(fileName, QStringLiteral("writing"), FileErrorReason(errno));
    // mkostemp creates the file with mode 0600, so without this step a save would narrow the
    // file's permissions.
    if (::fchmod(temporary.fd(), TargetMode(target)) != 0)
        throw FileWriteError(fileName, QStringLiteral("setting its permissions"),
                             FileErrorReason(errno));
    // Flushed before the rename, so the target never names a file whose data is not yet on disk.
    if (::fsync(temporary.fd()) != 0)
        throw FileWriteError(fileName, QStringLiteral("flushing it to the disk"),
                             FileErrorReason(errno));
    if (!temporary.Close())
        throw FileWriteError(fileName, QStringLiteral("closing"), FileErrorReason(errno));
    // The temporary sits in the target's folder, so the rename stays on one file system and
    // replaces the old file in one step.
    if (std::rename(temporary.name().constData(), target.constData()) != 0)
        throw FileWriteError(fileName, QStringLiteral("replacing the old file"),
                             FileErrorReason(errno));
    temporary.Renamed();
    SyncFolder(fileName);
}

int CreateFileBeside(const QString& target, QByteArray& name) {
    // mkostemp replaces the six X's in place, so afterwards name holds the real path, such as
    // "notes.dat.saving-a1B2c3".
    name = QFile::encodeName(target) +
           QByteArray(kTemporaryMarker.data(), kTemporaryMarker.size()) +
           QByteArray(kRandomLength, 'X');
    return ::mkostemp(name.data(), O_CLOEXEC);
}

bool IsAtomicWriteLeftover(const QString& name) {
    // For "tasks.dat.saving-a1B2c3" (23 characters), marker = 23 - 6 - 8 = 9. A result below 1
    // rejects names with nothing before the marker, or names too short to hold one.
    const qsizetype marker = name.size() - kRandomLength - kTemporaryMarker.size();
    if (marker < 1 || !QStringView(name).sliced(marker).startsWith(kTemporaryMarker)) return false;
    for (qsizetype i = marker + kTemporaryMarker.size(); i < name.size(); ++i) {
        const QChar c = name.at(i);
        // Only ASCII letters and digits are accepted in the six trailing places.
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
    }
    return true;
}

int RemoveAtomicWriteLeftovers(const QString& folder) {
    return RemoveLeftoverFiles(folder, IsAtomicWriteLeftover);
}

int RemoveLeftoverFiles(const QString& folder,
                        const std::function<bool(const QString&)>& leftover) {
    int removed = 0;
    const QDir dir(folder);
    // Hidden entries are listed so that leftovers of dot-named targets are found too.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!leftover(name)) continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat info {};
        // lstat does not follow links, so only regular files are removed and a symlink matching
        // the pattern is left alone.
        if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // Only successful unlinks are counted, and failures are skipped silently.
        if (::unlink(path.constData()) == 0) ++removed;
    }
    return removed;
}

}  // namespace kairon

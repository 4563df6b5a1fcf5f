/*
 * Copies and moves whole files on POSIX descriptors so that the target gets the source's
 * permission bits and its access and modification times. CopyFileKeepingTime opens the source and
 * writes a temporary file beside the target through CopyContents in 1 MiB chunks. It then stamps
 * and syncs that file, and only after that renames it over the target; any failure on the way
 * removes the temporary file and rethrows. MoveFileKeepingTime tries a plain rename first and
 * falls back to that copy plus an unlink only across file systems. TDescriptor ties each
 * descriptor to a scope, so every throw path closes it.
 */
#include "base/FileCopy.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "base/BinaryStream.h"
#include "base/FileErrors.h"
#include "base/PosixFile.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

namespace kairon {

namespace {

// 1 << 20 = 1048576 bytes, the size of the single buffer reused for every read.
constexpr size_t kCopyChunk = 1 << 20;

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Closes a descriptor when it goes out of scope.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; false when the close reports an error.
    bool Close() {
        // The descriptor is marked closed before close is called, so the destructor never closes
        // the same number a second time, even when close fails.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

void CopyContents(int source, int target, const QString& from, const QString& to) {
    std::vector<char> chunk(kCopyChunk);
    for (;;) {
        const ssize_t got = ::read(source, chunk.data(), chunk.size());
        if (got < 0) {
            // A read interrupted by a signal is retried; a result of 0 bytes means end of file.
            if (errno == EINTR) continue;
            throw EFOpenError(from, QStringLiteral("Reading it failed: ") + SystemReason(errno));
        }
        if (got == 0) return;
        // write may take fewer bytes than asked, so it loops until all read bytes are out: with
        // 1000 bytes read, it might put 600 and then 400.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(target, chunk.data() + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                throw FileWriteError(to, QStringLiteral("copying \"%1\"").arg(from),
                                     SystemReason(errno));
            }
            done += put;
        }
    }
}

}  // namespace

void CopyFileKeepingTime(const QString& from, const QString& to) {
    QString reason;
    TDescriptor source(OpenRegularFile(from, O_RDONLY, reason));
    if (source.get() < 0) throw EFOpenError(from, reason);
    struct stat info {};
    if (::fstat(source.get(), &info) != 0) throw EFOpenError(from, SystemReason(errno));

    QByteArray temporary;
    TDescriptor target(CreateFileBeside(to, temporary));
    if (target.get() < 0) throw EFCreateError(to, SystemReason(errno));
    try {
        CopyContents(source.get(), target.get(), from, to);
        const struct timespec times[2] = {info.st_atim, info.st_mtim};
        // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
        // type bits of st_mode.
        if (::fchmod(target.get(), info.st_mode & 07777) != 0 ||
            ::futimens(target.get(), times) != 0)
            throw FileWriteError(to, QStringLiteral("setting its permissions and time"),
                                 SystemReason(errno));
        // Syncing, and checking the close, before the rename means To is replaced only by data the
        // disk has accepted; a failing close is reported too.
        if (::fsync(target.get()) != 0 || !target.Close())
            throw FileWriteError(to, QStringLiteral("flushing it to the disk"),
                                 SystemReason(errno));
        ReplaceFile(QFile::decodeName(temporary), to);
    } catch (...) {
        ::unlink(temporary.constData());
        throw;
    }
}

void MoveFileKeepingTime(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return;
    // EXDEV (different file systems) is the only rename error that a copy can get around.
    if (errno != EXDEV) throw EFCreateError(to, SystemReason(errno));
    CopyFileKeepingTime(from, to);
    // From is removed only after the copy has returned without throwing.
    if (::unlink(QFile::encodeName(from).constData()) != 0)
        throw EFCreateError(from, SystemReason(errno));
}

QString FreeFileName(const QString& name) {
    QString free = name;
    // The symlink test also skips a dangling link, which exists() reports as missing because it
    // follows the link. Numbers are added to the original Name: with "a" and "a.1" taken, the
    // result is "a.2".
    for (int n = 1; QFileInfo::exists(free) || QFileInfo(free).isSymLink(); ++n)
        free = name + u'.' + QString::number(n);
    return free;
}

}  // namespace kairon

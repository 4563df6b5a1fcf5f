/*
 * Wraps one POSIX file descriptor for positioned I/O. The constructor opens the file with flags
 * chosen from the mode, and ReadAt and WriteAt loop over pread and pwrite until each request is
 * met. SetSize and Sync work on the same descriptor until the destructor closes it. Size and
 * ReadAt raise EReadError, while the write side raises FileWriteError with the system's reason.
 * ReplaceFile renames one path over another, then syncs the target's folder.
 */
#include "base/PosixFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/BinaryStream.h"
#include "base/FileErrors.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

namespace kairon {

namespace {

// Reads errno when called, so it must run straight after the failing system call, before anything
// else can change errno.
QString SystemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

int OpenFlags(TPosixFile::Mode mode) {
    switch (mode) {
    case TPosixFile::Mode::Read: return O_RDONLY;
    case TPosixFile::Mode::ReadWrite: return O_RDWR;
    // Replace creates a missing file and cuts an existing one to zero bytes.
    case TPosixFile::Mode::Replace: return O_RDWR | O_CREAT | O_TRUNC;
    }
    // Reached only for a Mode value outside the enumerators, which falls back to read-only.
    return O_RDONLY;
}

}  // namespace

TPosixFile::TPosixFile(const QString& fileName, Mode mode) : fileName_(fileName) {
    QString reason;
    fd_ = OpenRegularFile(fileName, OpenFlags(mode), reason);
    if (fd_ >= 0) return;
    if (mode == Mode::Replace) throw EFCreateError(fileName, reason);
    throw EFOpenError(fileName, reason);
}

TPosixFile::~TPosixFile() { ::close(fd_); }

int64_t TPosixFile::Size() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) throw EReadError();
    return info.st_size;
}

int64_t TPosixFile::ReadAt(int64_t offset, char* buffer, int64_t count) const {
    int64_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd_, buffer + done, static_cast<size_t>(count - done),
                                    static_cast<off_t>(offset + done));
        // An interrupted call has moved no bytes, so it is retried at the same offset.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw EReadError();
        // Zero bytes means end of file: a 10-byte file read at offset 4 with count 100 returns 6.
        if (got == 0) break;
        done += got;
    }
    return done;
}

void TPosixFile::WriteAt(int64_t offset, const char* data, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        const ssize_t put = ::pwrite(fd_, data + done, static_cast<size_t>(count - done),
                                     static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) throw FileWriteError(fileName_, QStringLiteral("writing"), SystemReason());
        // A pwrite that takes no bytes would make this loop spin forever, so it is raised as an
        // error.
        if (put == 0)
            throw FileWriteError(fileName_, QStringLiteral("writing"),
                                 QStringLiteral("no byte was taken"));
        done += put;
    }
}

void TPosixFile::SetSize(int64_t size) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
        throw FileWriteError(fileName_, QStringLiteral("setting its size"), SystemReason());
}

void TPosixFile::Sync() {
    if (::fsync(fd_) != 0)
        throw FileWriteError(fileName_, QStringLiteral("flushing it to the disk"), SystemReason());
}

void ReplaceFile(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw EFCreateError(to, SystemReason());
    // The rename itself is durable only once the folder is written.
    const int folder = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

}  // namespace kairon

/*
 * Opens files through open(2) with O_NONBLOCK so a FIFO without a writer can't stall. It then
 * checks fstat on the opened descriptor rather than the name, and clears O_NONBLOCK before handing
 * the descriptor out. The QFile variant adopts that descriptor, and the stat-only check treats any
 * name stat can't reach as missing.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace kairon {

namespace {

const QString kNotRegular = QStringLiteral("It is not a regular file.");

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

int OpenRegularFile(const QString& name, int flags, QString& reason) {
    const QByteArray path = QFile::encodeName(name);
    int fd;
    do {
        // The mode 0644 matters only when flags include O_CREAT, and the umask still applies to
        // it.
        fd = ::open(path.constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        reason = SystemReason(errno);
        return -1;
    }
    struct stat info {};
    // The type is taken from the opened descriptor, so the check sees the very object that was
    // opened.
    if (::fstat(fd, &info) != 0) {
        reason = SystemReason(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = kNotRegular;
        ::close(fd);
        return -1;
    }
    // Reads of a regular file never wait; the flag is dropped so that no
    // reader mistakes EAGAIN for a failure.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool OpenRegularFileForReading(QFile& file, QString& reason) {
    const int fd = OpenRegularFile(file.fileName(), O_RDONLY, reason);
    if (fd < 0) return false;
    // On success QFile owns fd and closes it later; on failure the descriptor is closed here.
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
    reason = file.errorString();
    ::close(fd);
    return false;
}

bool IsRegularFileOrMissing(const QString& name, QString& reason) {
    struct stat info {};
    // Any stat failure, not only a missing name, gives true here.
    if (::stat(QFile::encodeName(name).constData(), &info) != 0) return true;
    if (S_ISREG(info.st_mode)) return true;
    reason = kNotRegular;
    return false;
}

}  // namespace kairon

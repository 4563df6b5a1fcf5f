/*
 * Reads a process's executable path and real user id from its /proc entry with plain open and
 * read. The path comes from the exe link, then the comm file, then the first argument of cmdline,
 * each tried only when the one before gave nothing. Every failure yields empty text or nullopt
 * rather than an error.
 */
#include "platform/ProcessInfo.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace kairon {

namespace {

QByteArray ReadWholeFile(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray content;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            content.append(buffer, n);
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fd);
    return content;
}

QByteArray ExecutableLink(const QByteArray& processDir) {
    static const QByteArray kDeleted(" (deleted)");
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink((processDir + "/exe").constData(), buffer, sizeof buffer);
    // A length equal to the buffer size may be a truncated target, so it counts as unreadable.
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof buffer)) return {};
    QByteArray path(buffer, n);
    if (path.endsWith(kDeleted)) path.chop(kDeleted.size());
    return path;
}

}  // namespace

QString ProcessExecutablePath(uint32_t pid) {
    if (pid == 0) return {};
    const QByteArray processDir = "/proc/" + QByteArray::number(pid);
    QByteArray path = ExecutableLink(processDir);
    if (path.isEmpty()) {
        path = ReadWholeFile(processDir + "/comm");
        if (path.endsWith('\n')) path.chop(1);
    }
    if (path.isEmpty()) {
        const QByteArray commandLine = ReadWholeFile(processDir + "/cmdline");
        path = commandLine.left(commandLine.indexOf('\0'));
    }
    return QFile::decodeName(path);
}

std::optional<uint32_t> ProcessRealUserId(uint32_t pid) {
    if (pid == 0) return std::nullopt;
    static const QByteArray kUidLine("Uid:");
    const QByteArray status = ReadWholeFile("/proc/" + QByteArray::number(pid) + "/status");
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith(kUidLine)) continue;
        // Example: "Uid:\t1000\t1000\t1000\t1000" becomes "1000 1000 1000 1000" after simplified,
        // and the first field is the real id.
        const QList<QByteArray> ids = line.mid(kUidLine.size()).simplified().split(' ');
        bool ok = false;
        const uint32_t uid = ids.first().toUInt(&ok);
        // Only the first Uid line counts; an unparsable one gives nullopt without searching
        // further.
        return ok ? std::optional<uint32_t>(uid) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kairon

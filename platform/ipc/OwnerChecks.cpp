/*
 * Reads an object's owner and mode with fstat and turns a foreign owner, or any group or other
 * permission, into an IpcError naming the object.
 */
#include "platform/ipc/OwnerChecks.h"

#include <cerrno>
#include <cstdio>

#include <unistd.h>

#include "platform/ipc/IpcError.h"

namespace kairon {

namespace {
std::string OctalMode(mode_t mode) {
    char text[8];
    // Keeps permission and special bits as four octal digits; for example, mode 0100644 gives
    // "0644".
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}
}  // namespace

struct stat StatOf(int fd, const std::string& what) {
    struct stat info {};
    if (fstat(fd, &info) != 0) throw IpcError(ErrnoText(what + " cannot be examined", errno));
    return info;
}

void CheckOwnedByUser(const struct stat& info, const std::string& what) {
    if (info.st_uid != getuid())
        throw IpcError(what + " belongs to user " + std::to_string(info.st_uid) +
                       ", not to user " + std::to_string(getuid()));
}

void CheckNoAccessForOthers(const struct stat& info, const std::string& what) {
    // 077 covers every group and other bit, so even 0640 is refused.
    if ((info.st_mode & 077) != 0)
        throw IpcError(what + " is open to other users (mode " + OctalMode(info.st_mode) + ")");
}

}  // namespace kairon

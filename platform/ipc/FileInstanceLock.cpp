/*
 * Takes the single-instance lock as a non-blocking exclusive flock on a file in a private folder.
 * Acquire opens the folder, making it first when missing, and checks its owner and mode. It then
 * opens or creates the lock file relative to the folder's descriptor and locks it. The locked
 * descriptor is kept in lockFile_, so the lock lasts as long as the object does. Any IpcError on
 * the way becomes a Failed result that carries its text.
 */
#include "platform/ipc/FileInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ipc/IpcError.h"
#include "platform/ipc/IpcObjectName.h"
#include "platform/ipc/OwnerChecks.h"

namespace kairon {

namespace {

// lstat does not follow the link, so it tells a symbolic link apart from whatever else is at the
// path.
bool IsSymbolicLink(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Opens the folder, making it first when missing, and checks that it is a
// real folder of this user that no one else may enter.
FileDescriptor OpenPrivateFolder(const std::string& folder) {
    const std::string what = "Lock folder " + folder;
    // EEXIST is not an error: an existing folder goes on to the checks below, which decide whether
    // it is accepted.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw IpcError(ErrnoText(what + " cannot be created", errno));
    // O_NOFOLLOW refuses a symbolic link at the last component, and the checks below run on the
    // opened descriptor rather than the path, so the folder checked is the one used.
    FileDescriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir.IsOpen()) {
        // Both errors mean that no real folder is there; lstat then decides which message fits.
        if (errno == ELOOP || errno == ENOTDIR)
            throw IpcError(what +
                           (IsSymbolicLink(folder) ? " is a symbolic link" : " is not a folder"));
        throw IpcError(ErrnoText(what + " cannot be opened", errno));
    }
    const struct stat info = StatOf(dir.Get(), what);
    CheckOwnedByUser(info, what);
    CheckNoAccessForOthers(info, what);
    return dir;
}

FileDescriptor OpenLockFile(int dir, const std::string& folder, const std::string& fileName) {
    const std::string path = folder + "/" + fileName;
    const std::string what = "Lock file " + path;
    FileDescriptor file(
        openat(dir, fileName.c_str(), O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_RDWR, 0600));
    if (!file.IsOpen()) {
        if (errno == ELOOP) throw IpcError(what + " is a symbolic link");
        throw IpcError(ErrnoText(what + " cannot be opened", errno));
    }
    const struct stat info = StatOf(file.Get(), what);
    CheckOwnedByUser(info, what);
    // A file that is not regular, such as a folder or a FIFO, is refused after the owner check.
    if (!S_ISREG(info.st_mode)) throw IpcError(what + " is not a plain file");
    return file;
}

}  // namespace

FileInstanceLock::FileInstanceLock()
    : FileInstanceLock(InstanceLockFolder(getuid(), IpcNamespace()), kInstanceLockFileName) {}

FileInstanceLock::FileInstanceLock(std::string folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

LockResult FileInstanceLock::Acquire() {
    // Acquiring again while the lock is held succeeds without touching the file.
    if (lockFile_.IsOpen()) return {LockOutcome::Acquired, {}};
    try {
        const FileDescriptor dir = OpenPrivateFolder(folder_);
        FileDescriptor file = OpenLockFile(dir.Get(), folder_, fileName_);
        // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of blocking.
        if (flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return {LockOutcome::HeldByAnotherProcess, {}};
            throw IpcError(
                ErrnoText("Lock file " + folder_ + "/" + fileName_ + " cannot be locked", errno));
        }
        // Only here is the descriptor kept; on every earlier return the locals close theirs, and
        // the folder descriptor closes in every case, since the lock needs only the file.
        lockFile_ = std::move(file);
        return {LockOutcome::Acquired, {}};
    } catch (const IpcError& e) {
        return {LockOutcome::Failed, e.what()};
    }
}

std::string InstanceLockFolder(uid_t uid, std::string_view nameSpace) {
    std::string folder = "/dev/shm/kairon-" + std::to_string(uid);
    // The namespace passes through SafeIpcNamePart, so "../a/b" becomes ".._a_b", as the tests
    // show.
    if (!nameSpace.empty()) folder += "-" + SafeIpcNamePart(nameSpace);
    return folder;
}

}  // namespace kairon

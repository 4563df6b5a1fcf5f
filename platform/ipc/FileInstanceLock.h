#pragma once
// The single-instance lock as an exclusive flock on a file in a folder private
// to the user: /dev/shm/kairon-<uid>/, beside the shared-memory objects that
// the lock holder owns (see IpcObjectName), so the lock covers exactly the
// processes that would share them. It is one lock per user whatever the
// environment says (XDG_RUNTIME_DIR, XDG_DATA_HOME): two instances of one
// user would reset each other's shared objects. KAIRON_IPC_NAMESPACE gives a
// namespace a folder of its own, as it gives it objects of its own.
//
// The kernel drops the lock when the holder ends, even by a crash. The folder
// is created with mode 0700; a folder or file that is a symbolic link or
// belongs to another user, or a folder open to group or others, is refused.
#include <string>
#include <string_view>

#include <sys/types.h>

#include "platform/ipc/FileDescriptor.h"
#include "platform/ipc/InstanceLock.h"

namespace kairon {

class FileInstanceLock : public IInstanceLock {
public:
    // The lock of this user and this process's IPC namespace.
    FileInstanceLock();
    // The lock file `fileName` in `folder`.
    FileInstanceLock(std::string folder, std::string fileName);

    LockResult Acquire() override;

    const std::string& Folder() const { return folder_; }
    const std::string& FileName() const { return fileName_; }

private:
    std::string folder_;
    std::string fileName_;
    FileDescriptor lockFile_;
};

// "/dev/shm/kairon-<uid>", or "/dev/shm/kairon-<uid>-<namespace>".
std::string InstanceLockFolder(uid_t uid, std::string_view nameSpace);

inline constexpr const char* kInstanceLockFileName = "TMPR_already_running.lock";

}  // namespace kairon

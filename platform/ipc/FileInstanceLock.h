#pragma once
// The single-instance lock as an exclusive flock on a file in a folder private
// to the user: $XDG_RUNTIME_DIR/kairon/, or /tmp/kairon-<uid>/ when
// XDG_RUNTIME_DIR is unset. The kernel drops the lock when the holder ends,
// even by a crash. The folder is created with mode 0700; a folder or file that
// is a symbolic link or belongs to another user, or a folder open to group or
// others, is refused.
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

// "<runtimeDir>/kairon", or "/tmp/kairon-<uid>" when runtimeDir is null or empty.
std::string InstanceLockFolder(const char* runtimeDir, uid_t uid);

// "TMPR_already_running.lock", or "TMPR_already_running-<namespace>.lock".
std::string InstanceLockFileName(std::string_view nameSpace);

}  // namespace kairon

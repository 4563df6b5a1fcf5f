#include "platform/ipc/SharedMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/ipc/FileDescriptor.h"
#include "platform/ipc/IpcError.h"
#include "platform/ipc/OwnerChecks.h"

namespace kairon {

namespace {

constexpr int kOpenFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW;
constexpr mode_t kPrivateMode = 0600;
// How long a new object may stay unsized: its creator sizes it right after
// creating it, but on a busy machine it may be held off the processor for a
// while in between.
constexpr std::chrono::seconds kSizingWait{2};

std::string Describe(const std::string& name) { return "Shared memory object " + name; }

// Creates the object exclusively and gives it its size; none when it exists.
FileDescriptor CreateSized(const std::string& name, std::size_t size) {
    FileDescriptor object(shm_open(name.c_str(), kOpenFlags | O_CREAT | O_EXCL, kPrivateMode));
    if (!object.IsOpen()) {
        if (errno == EEXIST) return object;
        throw IpcError(ErrnoText(Describe(name) + " cannot be created", errno));
    }
    if (ftruncate(object.Get(), static_cast<off_t>(size)) != 0) {
        const int error = errno;
        shm_unlink(name.c_str());
        throw IpcError(ErrnoText(Describe(name) + " cannot be sized", error));
    }
    return object;
}

// Opens an object that exists already; none when it has vanished meanwhile.
// A size of 0 is given kSizingWait to change before the check calls it wrong.
FileDescriptor OpenExisting(const std::string& name) {
    FileDescriptor object(shm_open(name.c_str(), kOpenFlags, 0));
    if (!object.IsOpen()) {
        if (errno == ENOENT) return object;
        throw IpcError(ErrnoText(Describe(name) + " cannot be opened", errno));
    }
    const auto deadline = std::chrono::steady_clock::now() + kSizingWait;
    while (StatOf(object.Get(), Describe(name)).st_size == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return object;
}

FileDescriptor OpenOrCreate(const std::string& name, std::size_t size) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        FileDescriptor object = CreateSized(name, size);
        if (!object.IsOpen()) object = OpenExisting(name);
        if (object.IsOpen()) return object;
    }
    throw IpcError(Describe(name) + " keeps vanishing while it is being opened");
}

void CheckTrusted(int fd, const std::string& name, std::size_t size) {
    const std::string what = Describe(name);
    const struct stat info = StatOf(fd, what);
    CheckOwnedByUser(info, what);
    CheckNoAccessForOthers(info, what);
    if (!S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) != size)
        throw IpcError(what + " has " + std::to_string(info.st_size) + " bytes instead of " +
                       std::to_string(size));
}

}  // namespace

SharedMapping::SharedMapping(const std::string& name, std::size_t size)
    : data_(nullptr), size_(size) {
    const FileDescriptor object(OpenOrCreate(name, size));
    CheckTrusted(object.Get(), name, size);
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, object.Get(), 0);
    if (data == MAP_FAILED) throw IpcError(ErrnoText(Describe(name) + " cannot be mapped", errno));
    data_ = data;
}

SharedMapping::~SharedMapping() { munmap(data_, size_); }

void UnlinkSharedMemory(const std::string& name) {
    if (shm_unlink(name.c_str()) != 0 && errno != ENOENT)
        throw IpcError(ErrnoText(Describe(name) + " cannot be removed", errno));
}

std::string SharedMemoryPath(const std::string& name) { return "/dev/shm" + name; }

}  // namespace kairon

#pragma once
// A named POSIX shared-memory object of a fixed size, mapped read-write.
//
// Opening creates the object when it is missing (mode 0600, sized once by its
// creator) and otherwise opens the existing one. An existing object is used
// only when it belongs to this user, grants nothing to group or others, and
// has exactly the expected size; anything else throws IpcError, so another
// user can't plant an object for the program to trust.
// Plain C++ (no Qt): the hook library builds this file too.
#include <cstddef>
#include <string>

namespace kairon {

class SharedMapping {
public:
    // `name` is a full object name ("/..."), see IpcObjectName.
    SharedMapping(const std::string& name, std::size_t size);
    ~SharedMapping();
    SharedMapping(const SharedMapping&) = delete;
    SharedMapping& operator=(const SharedMapping&) = delete;

    void* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    void* data_;
    std::size_t size_;
};

// Removes the named object; existing mappings stay valid. A missing object is
// not an error; one that belongs to another user (in the sticky /dev/shm)
// throws IpcError.
void UnlinkSharedMemory(const std::string& name);

// The file that holds the named object, for removal where shm_unlink can't
// be called (a signal handler).
std::string SharedMemoryPath(const std::string& name);

}  // namespace kairon

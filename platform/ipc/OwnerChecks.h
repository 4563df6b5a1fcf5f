#pragma once
// Checks that a file system object found by name is this user's own and
// private, so another user can't plant one for the program to trust. Each
// check throws IpcError naming `what` ("Lock folder /run/user/1000/kairon").
// Plain C++ (no Qt): the hook library builds this folder's IPC code too.
#include <string>

#include <sys/stat.h>

namespace kairon {

// fstat of `fd`; throws IpcError when it fails.
struct stat StatOf(int fd, const std::string& what);

// Refuses an object whose owner is not getuid().
void CheckOwnedByUser(const struct stat& info, const std::string& what);

// Refuses an object that grants any permission to group or others.
void CheckNoAccessForOthers(const struct stat& info, const std::string& what);

}  // namespace kairon

#pragma once
// The executable and the owner of a running process, read from /proc.
#include <QString>

#include <cstdint>
#include <optional>

namespace kairon {

// The full path of the process's executable (the kernel's " (deleted)" mark
// of a removed file taken off). When the executable link can't be read (a
// zombie, another user's process), the command name, else the program given
// on its command line. Empty when the process doesn't exist; never an error
// text.
QString ProcessExecutablePath(uint32_t pid);

// The real user id of the process (the first of the Uid line of its status),
// also for another user's process and a zombie. Nullopt when the process
// doesn't exist or its status can't be read.
std::optional<uint32_t> ProcessRealUserId(uint32_t pid);

}  // namespace kairon

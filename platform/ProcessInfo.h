#pragma once
// The executable of a running process, read from /proc.
#include <QString>

#include <cstdint>

namespace kairon {

// The full path of the process's executable (the kernel's " (deleted)" mark
// of a removed file taken off). When the executable link can't be read (a
// zombie, another user's process), the command name, else the program given
// on its command line. Empty when the process doesn't exist; never an error
// text.
QString ProcessExecutablePath(uint32_t pid);

}  // namespace kairon

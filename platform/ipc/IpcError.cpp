/*
 * Joins a caller's description with the C library's text for an errno value.
 */
#include "platform/ipc/IpcError.h"

#include <cstring>

namespace kairon {

std::string ErrnoText(const std::string& what, int errorNumber) {
    return what + ": " + std::strerror(errorNumber);
}

}  // namespace kairon

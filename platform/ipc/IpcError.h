#pragma once
// Failure to open, create or check one of the program's shared kernel objects.
// Plain C++ (no Qt): the hook library builds this folder's IPC code too.
#include <stdexcept>
#include <string>

namespace kairon {

class IpcError : public std::runtime_error {
public:
    explicit IpcError(const std::string& message) : std::runtime_error(message) {}
};

// "<what>: <strerror(errorNumber)>".
std::string ErrnoText(const std::string& what, int errorNumber);

}  // namespace kairon

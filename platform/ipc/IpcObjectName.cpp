/*
 * Turns a base name into a per-user shared-object name. The one-argument form reads getuid() and
 * the environment namespace, then hands them to the three-argument form, which assembles and
 * sanitizes the parts.
 */
#include "platform/ipc/IpcObjectName.h"

#include <cstdlib>

#include <unistd.h>

namespace kairon {

namespace {
// Bytes are tested one at a time, so each byte of a multibyte UTF-8 character becomes its own "_".
bool IsSafeNameByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '.' || c == '-';
}
}  // namespace

std::string SafeIpcNamePart(std::string_view text) {
    std::string safe(text);
    for (char& c : safe)
        if (!IsSafeNameByte(c)) c = '_';
    return safe;
}

std::string IpcNamespace() {
    const char* value = std::getenv("KAIRON_IPC_NAMESPACE");
    return value ? SafeIpcNamePart(value) : std::string();
}

std::string IpcObjectName(std::string_view base) {
    return IpcObjectName(base, getuid(), IpcNamespace());
}

// The namespace is sanitized here as well, so a value passed in by a caller is covered too; an
// empty one adds no segment.
std::string IpcObjectName(std::string_view base, uid_t uid, std::string_view nameSpace) {
    std::string name = "/kairon-" + std::to_string(uid) + "-";
    if (!nameSpace.empty()) name += SafeIpcNamePart(nameSpace) + "-";
    return name + SafeIpcNamePart(base);
}

}  // namespace kairon

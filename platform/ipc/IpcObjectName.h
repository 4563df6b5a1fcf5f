#pragma once
// Names of the program's shared kernel objects.
//
// Every object is private to one user and, when the environment variable
// KAIRON_IPC_NAMESPACE is set, to one namespace (so parallel test runs never
// meet): "/kairon-<uid>-<namespace>-<base>", or "/kairon-<uid>-<base>" without
// a namespace. Any byte outside [A-Za-z0-9_.-] in the namespace or the base
// becomes "_", so a name never holds a second "/".
// Plain C++ (no Qt): the hook library builds this file too.
#include <string>
#include <string_view>

#include <sys/types.h>

namespace kairon {

inline constexpr std::string_view kUserActiveEventName = "TMPR_UserActive";
inline constexpr std::string_view kCommonAreaName = "TMPRCommonArea";
// Clear while the new-application question is open, set after it.
inline constexpr std::string_view kTeacherLiveEventName = "TMPRTeacherLive";

// The namespace of this process: KAIRON_IPC_NAMESPACE made safe; empty when
// the variable is unset or empty.
std::string IpcNamespace();

// The object name for this user and this process's namespace.
std::string IpcObjectName(std::string_view base);
std::string IpcObjectName(std::string_view base, uid_t uid, std::string_view nameSpace);

// `text` with every byte outside [A-Za-z0-9_.-] replaced by "_".
std::string SafeIpcNamePart(std::string_view text);

}  // namespace kairon

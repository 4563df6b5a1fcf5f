#pragma once
// Names of the automation service on the D-Bus session bus, shared by the
// program and its clients. The interfaces and their signatures are written
// out in dbus/com.quenmark.Kairon.xml. The old class name "Kairon.App" is
// the object kAppPath.
namespace kairon::dbus {

inline constexpr const char* kServiceName = "com.quenmark.Kairon";
inline constexpr const char* kAppPath = "/App";
inline constexpr const char* kLogReaderPath = "/LogReader";
inline constexpr const char* kAppInterface = "com.quenmark.Kairon.IApplication";
inline constexpr const char* kLogReaderInterface = "com.quenmark.Kairon.ILogReader";
// A call that failed; the message is the error's text.
inline constexpr const char* kErrorFailed = "com.quenmark.Kairon.Error.Failed";
// A caller of another user.
inline constexpr const char* kErrorAccessDenied = "com.quenmark.Kairon.Error.AccessDenied";

}  // namespace kairon::dbus

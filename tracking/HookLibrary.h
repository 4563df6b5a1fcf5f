#pragma once
// The input hook library, bound by absolute path: the program loads it only
// from its own folder, never through a search path that the environment or
// the user could change.
#include <QString>

#include <stdexcept>

namespace kairon {

inline constexpr const char* kHookLibraryFileName = "libTMPRHook.so";

// The library in the program's folder (which ends in "/").
QString HookLibraryPath(const QString& installFolder);

class EHookLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class THookLibrary {
public:
    // Loads the library at Path and binds SetHook and UnHook. Throws
    // EHookLibraryError, with the library unloaded again and nothing
    // called, when Path is not absolute, the library can't be loaded or
    // either export is missing.
    explicit THookLibrary(const QString& path);
    // Unloads the library.
    ~THookLibrary();
    THookLibrary(const THookLibrary&) = delete;
    THookLibrary& operator=(const THookLibrary&) = delete;

    void SetHook() { setHook_(); }
    void UnHook() { unHook_(); }

private:
    using Export = int (*)();

    void* handle_ = nullptr;
    Export setHook_ = nullptr;
    Export unHook_ = nullptr;
};

}  // namespace kairon

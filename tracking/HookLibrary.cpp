/*
 * Loads the hook library with dlopen and binds its two exports. A failure at any step throws
 * EHookLibraryError with the handle released, so a THookLibrary that exists holds both function
 * pointers.
 */
#include "tracking/HookLibrary.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>

namespace kairon {

QString HookLibraryPath(const QString& installFolder) {
    return installFolder + QString::fromUtf8(kHookLibraryFileName);
}

namespace {

std::string LastDlError() {
    const char* text = dlerror();
    return text ? text : "unknown error";
}

}  // namespace

THookLibrary::THookLibrary(const QString& path) {
    // A relative path would be taken from the current folder.
    if (!QDir::isAbsolutePath(path))
        throw EHookLibraryError("the hook library path is not absolute: " + path.toStdString());
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than at
    // the first SetHook call.
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) throw EHookLibraryError(LastDlError());
    setHook_ = reinterpret_cast<Export>(dlsym(handle_, "SetHook"));
    unHook_ = reinterpret_cast<Export>(dlsym(handle_, "UnHook"));
    if (setHook_ == nullptr || unHook_ == nullptr) {
        // The destructor does not run for a constructor that throws, so the handle is closed here.
        dlclose(handle_);
        throw EHookLibraryError("the hook library lacks SetHook or UnHook: " + path.toStdString());
    }
}

THookLibrary::~THookLibrary() { dlclose(handle_); }

}  // namespace kairon

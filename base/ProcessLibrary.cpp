/*
 * Keeps one process-wide library pointer with a hold count. Readers load the atomic pointer
 * without the lock, while Set, Hold and Release change the pointer and the count together under
 * the mutex.
 */
#include "base/ProcessLibrary.h"

#include <atomic>
#include <mutex>

namespace kairon {

namespace {
std::atomic<TElementLibrary*> gLibrary{nullptr};
std::mutex gHoldsLock;  // the writers' side: gLibrary together with gHolds
int gHolds = 0;         // holders of gLibrary
}  // namespace

TElementLibrary* ElementLibrary() { return gLibrary.load(); }

void SetElementLibrary(TElementLibrary* library) {
    std::lock_guard lock(gHoldsLock);
    gLibrary.store(library);
    gHolds = library != nullptr ? 1 : 0;
}

void HoldElementLibrary(TElementLibrary* library) {
    std::lock_guard lock(gHoldsLock);
    if (gLibrary.load() == library) {
        ++gHolds;
        return;
    }
    gLibrary.store(library);
    gHolds = 1;
}

void ReleaseElementLibrary(TElementLibrary* library) {
    std::lock_guard lock(gHoldsLock);
    if (gLibrary.load() != library || gHolds == 0) return;
    // The last release of the published library withdraws it: after two holds, the second release
    // stores nullptr.
    if (--gHolds == 0) gLibrary.store(nullptr);
}

}  // namespace kairon

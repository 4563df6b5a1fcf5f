/*
 * Keeps the published library in an atomic pointer, so threads read and publish it without a lock.
 */
#include "model/ProcessLibrary.h"

#include <atomic>

namespace kairon {

namespace {
std::atomic<TElementLibrary*> gLibrary{nullptr};
}

TElementLibrary* ElementLibrary() { return gLibrary.load(); }

void SetElementLibrary(TElementLibrary* library) { gLibrary.store(library); }

}  // namespace kairon

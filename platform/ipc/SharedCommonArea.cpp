/*
 * Maps the 48-byte common area and reads or changes its two 32-bit words through std::atomic_ref
 * at fixed byte offsets. This lets processes that map the object without this class see each
 * change.
 */
#include "platform/ipc/SharedCommonArea.h"

#include <atomic>

namespace kairon {

namespace {
using WordRef = std::atomic_ref<std::int32_t>;
static_assert(WordRef::is_always_lock_free, "the area's words are shared between processes");
// The offsets must suit atomic_ref's alignment; mmap returns page-aligned memory, so an aligned
// offset gives an aligned word.
static_assert(kKeyCountOffset % WordRef::required_alignment == 0);
static_assert(kNotifyWordOffset % WordRef::required_alignment == 0);
}  // namespace

SharedCommonArea::SharedCommonArea(std::string_view baseName)
    : mapping_(IpcObjectName(baseName), kCommonAreaSize) {}

std::int32_t& SharedCommonArea::WordAt(std::size_t offset) const {
    return *reinterpret_cast<std::int32_t*>(static_cast<char*>(mapping_.Data()) + offset);
}

std::int32_t SharedCommonArea::KeyCount() const { return WordRef(WordAt(kKeyCountOffset)).load(); }

void SharedCommonArea::IncrementKeyCount() { WordRef(WordAt(kKeyCountOffset)).fetch_add(1); }

// exchange reads and clears in one step, so an increment from another process lands either in the
// returned count or in the next one.
std::int32_t SharedCommonArea::ResetKeyCount() {
    return WordRef(WordAt(kKeyCountOffset)).exchange(0);
}

std::int32_t SharedCommonArea::NotifyWord() const {
    return WordRef(WordAt(kNotifyWordOffset)).load();
}

void SharedCommonArea::IncrementNotifyWord() { WordRef(WordAt(kNotifyWordOffset)).fetch_add(1); }

std::int32_t SharedCommonArea::ResetNotifyWord() {
    return WordRef(WordAt(kNotifyWordOffset)).exchange(0);
}

}  // namespace kairon

#pragma once
// The common area as a named shared-memory object of 48 bytes: KeyCount is the
// signed 32-bit word at byte 32, NotifyWord the 32-bit word at byte 44; the
// other bytes are unused. Opening creates it zero-filled when it does not
// exist yet; an existing area keeps its contents.
// Plain C++ (no Qt): the hook library builds this file too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ipc/CommonArea.h"
#include "platform/ipc/IpcObjectName.h"
#include "platform/ipc/SharedMemory.h"

namespace kairon {

inline constexpr std::size_t kCommonAreaSize = 48;
inline constexpr std::size_t kKeyCountOffset = 32;
inline constexpr std::size_t kNotifyWordOffset = 44;

class SharedCommonArea : public ICommonArea {
public:
    // `baseName` is turned into the object name by IpcObjectName. Throws
    // IpcError when the object can't be opened or is not to be trusted.
    explicit SharedCommonArea(std::string_view baseName = kCommonAreaName);

    std::int32_t KeyCount() const override;
    void IncrementKeyCount() override;
    std::int32_t ResetKeyCount() override;

    std::int32_t NotifyWord() const override;
    void IncrementNotifyWord() override;
    std::int32_t ResetNotifyWord() override;

private:
    std::int32_t& WordAt(std::size_t offset) const;

    SharedMapping mapping_;
};

}  // namespace kairon

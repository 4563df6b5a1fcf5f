#pragma once
// A manual-reset event that several processes share by name: one 32-bit state
// word (1 set, 0 clear) in a shared-memory object, with waiters parked on it
// through a process-shared futex. Opening creates the event clear when it does
// not exist yet; an existing event keeps its state.
// Plain C++ (no Qt): the hook library builds this file too.
#include <cstdint>
#include <string_view>

#include "platform/ipc/ManualResetEvent.h"
#include "platform/ipc/SharedMemory.h"

namespace kairon {

class NamedManualResetEvent : public IManualResetEvent {
public:
    // `baseName` is turned into the object name by IpcObjectName. Throws
    // IpcError when the object can't be opened or is not to be trusted.
    explicit NamedManualResetEvent(std::string_view baseName);

    void Set() override;
    void Reset() override;
    bool IsSet() const override;
    WaitResult Wait(WaitTimeout timeout) override;

private:
    std::uint32_t& State() const;

    SharedMapping mapping_;
};

}  // namespace kairon

#pragma once
// An in-memory common area for unit tests of code that reads and resets the
// shared key counter and notification word.
#include <atomic>

#include "platform/ipc/CommonArea.h"

namespace kairon {

class FakeCommonArea : public ICommonArea {
public:
    std::int32_t KeyCount() const override { return keyCount_.load(); }
    void IncrementKeyCount() override { keyCount_.fetch_add(1); }
    std::int32_t ResetKeyCount() override { return keyCount_.exchange(0); }

    std::int32_t NotifyWord() const override { return notifyWord_.load(); }
    void IncrementNotifyWord() override { notifyWord_.fetch_add(1); }
    std::int32_t ResetNotifyWord() override { return notifyWord_.exchange(0); }

private:
    std::atomic<std::int32_t> keyCount_{0};
    std::atomic<std::int32_t> notifyWord_{0};
};

}  // namespace kairon

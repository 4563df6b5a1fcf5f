#pragma once
// A single-instance lock whose answer the test chooses.
#include <utility>

#include "platform/ipc/InstanceLock.h"

namespace kairon {

class FakeInstanceLock : public IInstanceLock {
public:
    explicit FakeInstanceLock(LockResult answer) : answer_(std::move(answer)) {}
    LockResult Acquire() override {
        ++attempts_;
        return answer_;
    }
    int Attempts() const { return attempts_; }

private:
    LockResult answer_;
    int attempts_ = 0;
};

}  // namespace kairon

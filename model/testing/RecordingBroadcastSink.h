/*
 * Records the integer messages posted through the broadcast hook so tests can read them back.
 * Construction installs the sink and destruction clears the hook, so it must outlive any code that
 * posts.
 */
#pragma once
// A broadcast sink for tests: records every posted message. Installs itself
// while it lives.
#include <mutex>
#include <vector>

#include "model/Broadcast.h"

namespace kairon {

class RecordingBroadcastSink final : public IBroadcastSink {
public:
    RecordingBroadcastSink() { SetBroadcastSink(this); }
    ~RecordingBroadcastSink() override { SetBroadcastSink(nullptr); }
    RecordingBroadcastSink(const RecordingBroadcastSink&) = delete;
    RecordingBroadcastSink& operator=(const RecordingBroadcastSink&) = delete;

    void Post(int message) override {
        std::lock_guard lock(mutex_);
        posted_.push_back(message);
    }
    std::vector<int> Posted() const {
        std::lock_guard lock(mutex_);
        return posted_;
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        posted_.clear();
    }

private:
    // Mutable so that the const Posted can lock it. It lets Post, Posted and Reset run on
    // different threads.
    mutable std::mutex mutex_;
    std::vector<int> posted_;
};

}  // namespace kairon

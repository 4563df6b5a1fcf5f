#include "model/Broadcast.h"

#include <atomic>

namespace kairon {

namespace {

class SilentSink final : public IBroadcastSink {
public:
    void Post(int) override {}
};

SilentSink gSilent;
std::atomic<IBroadcastSink*> gSink{&gSilent};

}  // namespace

IBroadcastSink& BroadcastSink() { return *gSink.load(); }

void SetBroadcastSink(IBroadcastSink* sink) { gSink.store(sink ? sink : &gSilent); }

}  // namespace kairon

#pragma once

#include <cstdlib>
#include <memory>

namespace kairon {

// An xcb reply, freed with free() as xcb asks.
struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeXcbReply>;

}  // namespace kairon

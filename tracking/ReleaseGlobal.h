#pragma once

#include <memory>

namespace kairon {

// Takes the object out of its global before destroying it, so nothing can
// reach an object that is being released.
template <typename T>
void ReleaseGlobal(std::unique_ptr<T>& global) {
    std::unique_ptr<T> object = std::move(global);
    object.reset();
}

}  // namespace kairon

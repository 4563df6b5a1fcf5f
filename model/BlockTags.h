#pragma once
// Version tags that open the tagged blocks of an element record (statistics
// and to-do tasks). A block without one of the known tags is the untagged,
// oldest version.
#include <cstdint>

namespace kairon {

inline constexpr uint32_t kBlockTagUntagged = 0xAAAAAAAA;
inline constexpr uint32_t kBlockTagVersion1 = 0xAAAAAAAB;
inline constexpr uint32_t kBlockTagVersion2 = 0xAAAAAAAC;

}  // namespace kairon

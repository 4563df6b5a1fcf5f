#pragma once
// Which projects get a button on the indicator when not all of them fit: the
// current one, then the most recently current ones, then the first in the
// tree; the rest are reached through the indicator's "More projects" menu.
#include <cstdint>
#include <vector>

namespace kairon {

// The IDs of Projects (in tree order) that get one of Slots buttons, in tree
// order. Current is the current project's ID (0 for none); Recent holds the
// IDs of the projects that were current, the latest first, and may name
// projects that are gone.
std::vector<int32_t> ChooseProjectButtons(const std::vector<int32_t>& projects, int32_t current,
                                          const std::vector<int32_t>& recent, int slots);

// Puts Current at the front of Recent, which keeps at most Limit IDs.
void NoteRecentProject(std::vector<int32_t>& recent, int32_t current, int limit);

}  // namespace kairon

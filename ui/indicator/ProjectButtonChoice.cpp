/*
 * Fills the button slots in priority order: the current project, then the recent ones, then the
 * tree's first ones. One chooser skips unknown IDs and stops once the slots are full, and the
 * result comes back in tree order.
 */
#include "ui/indicator/ProjectButtonChoice.h"

#include <algorithm>
#include <unordered_set>

namespace kairon {

std::vector<int32_t> ChooseProjectButtons(const std::vector<int32_t>& projects, int32_t current,
                                          const std::vector<int32_t>& recent, int slots) {
    // When every project fits, the list is returned unchanged and Current and Recent are ignored.
    if (static_cast<int>(projects.size()) <= slots) return projects;
    const std::unordered_set<int32_t> offered(projects.begin(), projects.end());
    std::unordered_set<int32_t> chosen;
    // Gone IDs are skipped through the offered set, and repeated ones are absorbed by the chosen
    // set.
    const auto choose = [&](int32_t id) {
        if (static_cast<int>(chosen.size()) < slots && offered.count(id) != 0) chosen.insert(id);
    };
    choose(current);
    for (int32_t id : recent) choose(id);
    for (int32_t id : projects) choose(id);
    // Chosen {6, 4, 5} comes back as 4, 5, 6.
    std::vector<int32_t> inTreeOrder;
    for (int32_t id : projects)
        if (chosen.count(id) != 0) inTreeOrder.push_back(id);
    return inTreeOrder;
}

void NoteRecentProject(std::vector<int32_t>& recent, int32_t current, int limit) {
    if (current == 0) return;
    // Removing the earlier entry keeps each ID once.
    std::erase(recent, current);
    recent.insert(recent.begin(), current);
    if (static_cast<int>(recent.size()) > limit) recent.resize(static_cast<size_t>(limit));
}

}  // namespace kairon

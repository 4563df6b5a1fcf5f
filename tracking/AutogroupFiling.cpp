/*
 * Files an entry under the autogroup found for its element's category, marking it completed and
 * manual by work under the project's tracking lock.
 */
#include "tracking/AutogroupFiling.h"

#include <mutex>

#include "model/Project.h"

namespace kairon {

bool ApplyAutoGroup(TProject& project, TPrjElement& entry) {
    if (entry.Element == nullptr) return false;
    TPrjElement* group = project.FindAutogroupFor(entry.Element->GetCategory());
    if (group == nullptr) return false;
    // The autogroup lookup above runs before the lock is taken; only the three changes to the
    // entry run under it.
    const std::lock_guard lock(project.TrackingLock());
    entry.Completed = true;
    entry.Rules.SetManualByWork(true);
    entry.SetParent(group);
    return true;
}

}  // namespace kairon

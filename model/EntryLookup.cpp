/*
 * Returns a project entry by GUID, asking the tree only on the first request for each GUID.
 */
#include "model/EntryLookup.h"

#include "model/Project.h"

namespace kairon {

TPrjElement* TEntryLookup::Find(const QUuid& guid) {
    const auto found = known_.constFind(guid);
    if (found != known_.cend()) return *found;
    TPrjElement* entry = project_.FindByGUID(guid);
    known_.insert(guid, entry);
    return entry;
}

}  // namespace kairon

#include "model/CountedEntries.h"

#include "model/PrjElement.h"
#include "model/Project.h"

namespace kairon {

TCountedEntries::TCountedEntries(const TProject& project, const TPrjElement& counted) {
    entries_.reserve(project.Count());
    for (int i = 0; i < project.Count(); ++i) {
        const TPrjElement* entry = project.Items(i);
        if (entries_.contains(entry->GUID)) continue;
        entries_.insert(entry->GUID, entry == &counted || entry->IsDescendantOf(&counted));
    }
}

TCountedEntries::TKind TCountedEntries::Find(const QUuid& guid) const {
    const auto found = entries_.constFind(guid);
    if (found == entries_.cend()) return TKind::None;
    return *found ? TKind::Counted : TKind::Other;
}

}  // namespace kairon

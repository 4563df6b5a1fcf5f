#pragma once
// Which entries of a project a usage computation counts (one entry and its
// descendants) and which GUIDs name an entry at all, taken from the tree at
// one moment. A walk over the activity log then needs neither the tree nor
// its lock: it may run on any thread, for as long as it takes, while the
// tree changes under it.
//
// Take it on the interface thread, or with the project's TrackingLock()
// held (Project.h); afterwards it is a plain value, read from any thread.
#include <QHash>
#include <QUuid>

namespace kairon {

class TPrjElement;
class TProject;

class TCountedEntries {
public:
    enum class TKind {
        None,     // no entry has the GUID: the record's entry was deleted
        Other,    // an entry outside the counted one
        Counted,  // the counted entry or one of its descendants
    };

    TCountedEntries(const TProject& project, const TPrjElement& counted);

    // As the tree's lookup, the first entry with the GUID decides.
    TKind Find(const QUuid& guid) const;

private:
    QHash<QUuid, bool> entries_;  // GUID -> counted
};

}  // namespace kairon

#pragma once
// The entries of a project by GUID, each GUID looked up in the tree once:
// a walk over the log meets the same few entries again and again, and the
// tree's own lookup walks every entry.
//
// It remembers what it found, so it lives no longer than one walk: the
// caller keeps the tree unchanged meanwhile (the interface thread, which
// alone changes it, either runs the walk itself or waits for the tracking
// lock that the walking thread holds). A GUID no entry has is remembered as
// nullptr.
#include <QHash>
#include <QUuid>

namespace kairon {

class TPrjElement;
class TProject;

class TEntryLookup {
public:
    explicit TEntryLookup(const TProject& project) : project_(project) {}

    TPrjElement* Find(const QUuid& guid);

private:
    const TProject& project_;
    QHash<QUuid, TPrjElement*> known_;
};

}  // namespace kairon

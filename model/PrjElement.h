#pragma once
// One entry of the project tree: the root, a folder, a project (an
// autogroup and the default project among them) or an application. What an
// entry is comes from the library element bound to it.
#include <QLatin1String>
#include <QString>
#include <QUuid>
#include <atomic>
#include <cstdint>

#include "base/BinaryStream.h"
#include "model/Element.h"
#include "model/ElementRules.h"
#include "model/LegacyBlocks.h"
#include "model/Statistics.h"
#include "model/Tasks.h"

namespace kairon {

class TElementLibrary;
class TProject;

// The WorkspaceName that marks the default project (compared with case).
inline constexpr QLatin1String kDefaultProjectMarker{"Default"};
inline constexpr int32_t kCurrentRecordVersion = 3;

// How a record read from a file found its library element.
enum class TLibraryBinding {
    Stored,   // the element the record names
    Unknown,  // the library lacks it: bound to the unknown application
};

class TPrjElement {
public:
    ~TPrjElement();
    TPrjElement(const TPrjElement&) = delete;
    TPrjElement& operator=(const TPrjElement&) = delete;

    TElementLibrary* Library;          // the published library when the entry was made
    int32_t ElementID = 0;             // ID of the bound library element
    const TElement* Element = nullptr; // bound by SetElementPtr
    TPrjElement* Parent = nullptr;     // set by SetParent; nullptr for the root and orphans
    QString WorkspaceName;             // workspace or document text; the default project's marker
    QString Caption;                   // name given by the user; empty: derived (GetShowAs)
    int32_t Pid = 0;                   // process seen by the last matching pass; not stored
    TDynamicData Statistics;
    TCountingRules CountingRules;
    TProjectParams Params;
    TPrjInformation Information;
    TWindowsList WindowsList;
    TCommentList Tasks;
    bool Completed = false;
    bool Enabled = true;
    QString ExeName;                   // unknown applications: lower-case executable file name
    QUuid GUID;                        // identity in the activity log
    int32_t RecordVersion = kCurrentRecordVersion;
    bool IsAutogroup = false;
    QString Categories;                // autogroups: comma-separated category prefixes
    TuseElementRules Rules;
    std::atomic<int32_t> BusyCount{0}; // background jobs using the entry
    int32_t ID = 0;                    // unique within the file, at least 1
    int32_t ParentID = 0;              // ID of the parent; 0 when there is none

    // Kinds, from the bound library element; they fail an assertion when
    // no element is bound.
    bool IsSimpleApp() const;
    bool IsWorkspaceApp() const;
    bool IsProject() const;
    bool IsFolder() const;
    bool IsRoot() const;
    bool IsUserProject() const { return IsProject() && !IsAutogroup; }
    bool IsDefaultProject() const { return IsProject() && WorkspaceName == kDefaultProjectMarker; }

    // Caption, else ExeName, else the library name with " (WorkspaceName)"
    // when there is a workspace name.
    QString GetShowAs() const;
    // The name GetShowAs gives an entry without a caption.
    static QString DerivedShowAs(const TElement* element, const QString& workspaceName,
                                 const QString& exeName);
    // The display names of the ancestors, nearest first, joined by "\",
    // leaving out the root; empty for an entry directly below the root.
    QString GetAncestorPath() const;
    // "" without a library element, "Autogroup" for an autogroup, else the
    // library's kind name.
    QString GetKindText() const;
    // The nearest project above the entry (the entry itself not counted).
    TPrjElement* GetProject() const;
    // Node when it is a project, else its nearest project; nullptr for nullptr.
    static TPrjElement* GetProjectOrSelf(TPrjElement* node);
    // GetProject when that is an autogroup, else nullptr.
    TPrjElement* GetAutogroup() const;
    // Ancestor lies on the parent chain above the entry.
    bool IsDescendantOf(const TPrjElement* ancestor) const;
    // Same caption expression, library element, workspace name and
    // executable name (all with case).
    bool SameAs(const TPrjElement& other) const;

    void SetElementPtr(const TElement* value);
    void SetEnabled(bool value) { Enabled = value; }
    // Sets Parent, and ParentID to its ID or 0.
    void SetParent(TPrjElement* node);

    // Background jobs lock an entry while they use it; a busy entry cannot
    // be deleted. Lock on the interface thread before handing the entry to
    // another thread; Unlock from any thread.
    void Lock() { BusyCount.fetch_add(1); }
    void Unlock();
    bool IsBusy() const { return BusyCount.load() > 0; }

    // The most parent links any walk up from this entry follows: a sound
    // chain inside the project cannot be longer, so a damaged chain that
    // loops is cut off there.
    int WalkLimit() const;

    // Writes the element record in its newest version (3): the statistics,
    // the to-do list, ID, ParentID, ElementID, WorkspaceName, Caption,
    // ExeName, Enabled, Completed, GUID, Categories, IsAutogroup and the
    // rules. RecordVersion becomes 3.
    void SaveToStream(TBinaryWriter& out);

private:
    friend class TProject;
    explicit TPrjElement(const TProject& owner);

    // Reads one element record of version 1, 2 or 3 into a new entry. A
    // library element that the library lacks binds the entry to the unknown
    // application. Another version is refused: the user is told and
    // EFatalError ends the program. A GUID whose first eight bytes are zero
    // is replaced by a new one.
    TLibraryBinding LoadFromStream(TBinaryReader& in);
    // Versions 1, 2 and 3: the ones LoadFromStream reads.
    static bool IsKnownRecordVersion(int32_t version);
    // The fields of the older versions that follow the version word.
    TLibraryBinding ReadLegacyRecord(TBinaryReader& in);
    // Binds the library element named by ElementID.
    TLibraryBinding BindStoredElement();
    // Element; fails an assertion when none is bound.
    const TElement& BoundElement() const;

    const TProject& owner_;
};

}  // namespace kairon

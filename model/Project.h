#pragma once
// The model of one open project file: a flat, ordered collection of entries
// that form a tree through their parent links, with the current project,
// the active entry (matched to the foreground window) and the entry before
// it.
//
// Threads. Only the interface thread changes the tree. Other threads read
// it, and touch nothing but atomic counters: background jobs lock an entry
// (TPrjElement::Lock) while they use it, and a locked entry cannot be
// deleted; the activity thread credits the active entry's seconds through
// CreditActiveSeconds; workers read the tree while they go through the
// activity log (Log.h).
// The tracking lock (TrackingLock) is the contract between them: every
// change of the tree that another thread may read - an insert, a removal, a
// change of an entry's parent link (Parent, ParentID), ActiveElement and
// PreviousElement - happens under it, and a thread other than the interface
// thread holds it while it reads the tree. An entry is complete before it is
// inserted. The interface thread reads without the lock. Deleting an entry
// clears ActiveElement and PreviousElement under the lock before the entry
// is freed, so no other thread reaches a freed entry. The lock is not
// recursive, and it is never held while the listener or the broadcast sink
// is called.
#include <QIODevice>
#include <QString>
#include <QUuid>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "base/BinaryStream.h"
#include "base/DateTime.h"
#include "model/PrjElement.h"

namespace kairon {

class TElementLibrary;
class TCaptionRuleMatcher;
struct TAutogroupItem;
struct TAutogroupTexts;

class EPrjElementError : public std::runtime_error {
public:
    explicit EPrjElementError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

// First four bytes of a project file, read as a little-endian uint32.
inline constexpr uint32_t kMagicCurrent = 0x6D65545C;  // "\Tem"
inline constexpr uint32_t kMagicLegacy = 0x6D65545B;   // "[Tem"

// The texts a new entry carries from the moment other threads can see it.
struct TEntryTexts {
    QString Caption;
    QString WorkspaceName;
    QString ExeName;
};

struct TElementTotals {
    float Cost = 0;
    int32_t Seconds = 0;
    int32_t Progress = 0;  // percent
};

class TProject {
public:
    // Publishes Library for the whole process while the project lives (see
    // HoldElementLibrary in ProcessLibrary.h).
    explicit TProject(TElementLibrary& library);
    ~TProject();
    TProject(const TProject&) = delete;
    TProject& operator=(const TProject&) = delete;

    QString Name;
    std::array<uint8_t, 4> Version{1, 0, 0, 0};
    uint32_t Magic = kMagicCurrent;
    QString FileName;  // project path without extension
    // Told when the current project changes, with the argument that
    // SetCurrentProject was given (which may be nullptr or a disabled
    // project).
    std::function<void(TPrjElement*)> OnCurrentProjectChange;

    TPrjElement* CurrentProject() const { return currentProject_; }
    TPrjElement* PreviousProject() const { return previousProject_; }
    // Read from the interface thread; another thread must hold the tracking
    // lock.
    TPrjElement* ActiveElement() const { return activeElement_; }
    TPrjElement* PreviousElement() const { return previousElement_; }
    std::mutex& TrackingLock() { return trackingLock_; }

    int Count() const { return static_cast<int>(elements_.size()); }
    TPrjElement* Items(int index) const { return elements_.at(static_cast<size_t>(index)).get(); }
    TElementLibrary& GetLibrary() const { return library_; }

    // Appends an entry for LibElement below Parent (nullptr: no parent) with
    // the next ID, a new GUID, first use now and the preset rules. Posts
    // WM_PROJECTCHANGED when the entry is a project.
    TPrjElement* AddElement(const TElement* libElement, TPrjElement* parent);
    // AddElement with Texts set before the entry is inserted, so no other
    // thread sees it without them.
    TPrjElement* AddElement(const TElement* libElement, TPrjElement* parent,
                            const TEntryTexts& texts);
    // AddElement, or nullptr and nothing added when Parent is nullptr.
    TPrjElement* AddElementUnder(const TElement* libElement, TPrjElement* parent);
    // Deletes Node and its descendants, the last collected descendant first,
    // then posts WM_PROJECTCHANGED. A busy entry stops it with
    // EPrjElementError: the entries deleted before stay deleted and nothing
    // is posted.
    void DeleteElement(TPrjElement* node);
    // Node.SetParent(Parent) under TrackingLock(), so the finder and the
    // activity thread never see a parent link half changed. A new parent
    // takes Node's records from the old one's totals to its own
    // (RecountFrom on both sides).
    void SetParentLocked(TPrjElement* node, TPrjElement* parent);
    // Deletes one entry; EPrjElementError when it is busy. Its records no
    // longer count anywhere: RecountFrom its parent.
    void DeleteOne(TPrjElement* node);
    // The running totals in the statistics of Node and of every entry above
    // it (model/LogFigures.h) no longer hold, because records came or went
    // below them: an entry moved in or out, was deleted, or its records were
    // given to another. Their next computation counts the log from its
    // start (LastLogIndex 0, which the project file keeps). Nothing for
    // nullptr. Interface thread.
    void RecountFrom(TPrjElement* node);
    // How many times RecountFrom ran. A computation from a snapshot of the
    // tree taken before a later recount may have counted records for the
    // wrong entries, so its figures are not taken over. Interface thread.
    uint64_t Recounts() const { return recounts_; }
    // Resets the header, removes every entry and forgets the current,
    // previous and active entries.
    void Clear();

    TPrjElement* FindByID(int32_t id) const;
    TPrjElement* FindByGUID(const QUuid& guid) const;
    // The first entry whose Caption equals Text without regard to case.
    TPrjElement* FindByCaption(const QString& text) const;
    // The first entry below Parent, at any depth, that is SameAs(Node).
    TPrjElement* FindSame(const TPrjElement* parent, const TPrjElement& node) const;
    // The first entry whose to-do list holds a task with Task's GUID.
    TPrjElement* FindElementByTask(const TCommentElement* task) const;
    bool Contains(const TPrjElement* node) const;
    // Appends every descendant of Node, depth first in collection order:
    // each child is followed by its own descendants.
    void GetElementChilds(const TPrjElement* node, std::vector<TPrjElement*>& list) const;
    // 1 + the highest ID (1 for an empty collection).
    int32_t NextID() const;
    // The first entry bound to library element 0, or nullptr.
    TPrjElement* GetRoot() const;

    // Binds every entry's parent from its ParentID after a load; when there
    // is no root, adds one first. The root heads the tree and is bound to no
    // parent. An entry whose parent is missing, or whose link would close a
    // loop of parent links, is placed below the root; so is every entry
    // stored without parent when the root had to be added. Returns the
    // number of links that differ from the stored ones for these reasons.
    int ResolveParents();

    // The default project ("Other apps"), recreated below the root and made
    // current when missing; nullptr when there is no root.
    TPrjElement* GetDefaultProject();
    void CheckDefaultProject() { GetDefaultProject(); }
    // CurrentProject, or the default project when there is none.
    TPrjElement* GetCurrentProject();
    // No effect for the current project or an autogroup. A nullptr or
    // disabled project makes the default project current. The listener is
    // told with Project as given.
    void SetCurrentProject(TPrjElement* project);

    // The active entry becomes the previous one (unless there is none),
    // and Node becomes active.
    void SetActiveElement(TPrjElement* node);
    // Told whenever the active entry changes, just before, with the entry
    // that stops being active (nullptr when none was, or when it is no
    // longer in the collection). It is called with the tracking lock held,
    // so that no other thread sees the new entry before the handler has
    // settled what belongs to the old one: it must not take the lock. Set
    // it without holding the lock (nullptr forgets it).
    void SetActiveElementLeaving(std::function<void(TPrjElement*)> handler);
    // Forgets the active and previous entries that are no longer in the
    // collection. True when the previous entry is still there.
    bool ValidateActiveElements();
    // Adds Seconds to the active entry's counter, under the tracking lock.
    // False when no entry is active. Safe from any thread.
    bool CreditActiveSeconds(int32_t seconds);

    void SetFileName(const QString& path) { FileName = path; }
    // Some project or folder other than the default project exists.
    bool HasUserProjects() const;
    // No entry of Project activates it automatically by work or by caption.
    bool HasNoAutoActivation(const TPrjElement* project) const;
    // Cost and seconds summed over Node and its descendants, and the
    // highest progress among them. False for nullptr.
    bool GetTotals(const TPrjElement* node, TElementTotals& totals) const;

    // The project file (ProjectFile.cpp, which describes the layout).
    // Writes the current layout from position 0; Magic and Version become
    // those of the current layout. May add the default project first.
    void SaveToStream(QIODevice& stream);
    // Writes Path + ".tpr" whole or not at all: a failed save leaves the
    // previous file as it was. A file that was found damaged or loaded only
    // in part is first copied aside (Path + ".tpr.damaged", or a free variant
    // of that name).
    void SaveToFile(const QString& path);
    // Clears the tree, reads the current or the legacy layout, binds the
    // parents and posts WM_PROJECTCHANGED. A record that cannot be read ends
    // the reading: the entries before it stay. In the current layout the
    // records must end where the end marker starts the last four bytes: a
    // record count too low, negative or zero is followed by reading the
    // records up to the marker, and one too high stops at the marker; either
    // makes the load partial. An unsupported version tells the user and
    // raises EFatalError; a wrong legacy signature raises EProject.
    void LoadFromStream(QIODevice& stream);
    // Sets FileName to Path and loads Path + ".tpr" (EFOpenError when it
    // can't be opened). A damaged file is not read: the user is told and the
    // tree stays as it was. When the file could be taken over only in part
    // (a failed record, records that do not end at the end marker, unknown
    // library elements, parent links that had to be mended), the user is
    // told once. In both cases the next SaveToFile keeps the file aside
    // first.
    void LoadFromFile(const QString& path);
    // Too short, of an unknown kind, or a current-layout file without its
    // end marker. The position of Stream is kept.
    static bool IsDamaged(QIODevice& stream);
    static bool IsFileDamaged(const QString& fileName);

    // Backups (ProjectBackups.cpp). Path is the project path without
    // extension; BackupDir the backup folder, with or without "/". A backup
    // is named by the project's file name, ".tpr." and a suffix: "0" to "9"
    // (rotating generations, "0" the newest), "daily", "weekly" or "bkp" and
    // the number of days. Copies keep the project file's modification time.
    //
    // Shifts generations 0 .. Count - 2 up by one and copies the project
    // file to generation 0. EProject "Unable to create backup files.#13..."
    // when a step fails; nothing is copied when the project file is missing.
    static void RotateBackups(const QString& path, const QString& backupDir, int count);
    // Makes or refreshes the copy of a period of Days days: when it is
    // missing, or its time plus Days days is earlier than the project file's.
    // EProject "Unable to create daily/weekly backup.#13..." on failure.
    static void PeriodicBackup(const QString& path, const QString& backupDir, int days);
    // The newest sound backup among "0" .. "9", "daily", "weekly" (an equal
    // time keeps the earlier one); empty when there is none. A candidate
    // that can't be read counts as not sound.
    static QString FindBestBackup(const QString& path, const QString& backupDir);
    // True when Path + ".tpr" is sound or was replaced by the newest sound
    // backup; the damaged file is first moved to the backup folder as
    // ".tpr.damaged" (or a free variant of it). False when it is damaged and
    // can't be replaced (the user is told): the damaged file has then been
    // moved there all the same, so nothing is written over it. Raises when
    // the damaged file can't be set aside; it is then left where it is.
    static bool AutoRecover(const QString& path, const QString& backupDir, bool autoBackup);

    // Window matching (ElementMatching.cpp): the entry the time of the
    // detected application belongs to, or nullptr. Sets Pid on every entry.
    TPrjElement* FindBestElement(const TElement* libElement, const QString& subText,
                                 const QString& exeName, uint32_t pid, bool vexoMode,
                                 TCaptionRuleMatcher& captionRules);

    // Autogroups (Autogroups.h: their meaning; Autogroups.cpp,
    // AutogroupTemplates.cpp).
    // The first enabled autogroup that AutogroupMatches CategoryPath.
    TPrjElement* FindAutogroupFor(const QString& categoryPath) const;
    // The first autogroup, enabled or not, with an entry equal to Category
    // (ASCII letters compared without case).
    TPrjElement* FindAutogroupByCategory(const QString& category) const;
    // Every autogroup in collection order, with its display name.
    std::vector<TAutogroupItem> GetAutogroups() const;
    // Deletes every autogroup with its descendants; a busy entry stops it
    // with EPrjElementError.
    void RemoveAllAutogroups();
    // The folder of kAutoGroupsFolderGuid, whatever its caption; when there
    // is none, a folder "Auto Groups" of that GUID is added below the root.
    // nullptr when it is missing and there is no root.
    TPrjElement* GetAutoGroupsFolder();
    // The first folder in collection order that an autogroup lies below,
    // else GetAutoGroupsFolder.
    TPrjElement* GetAutogroupsParent();
    // Writes every autogroup to a template file, replacing it whole or not
    // at all. EFCreateError or EStreamError when it can't be written;
    // EAutogroupTemplate, with nothing written, when there are more than
    // kMaxAutogroups, which no template holds.
    void SaveAutogroupTemplate(const QString& fileName) const;
    // Replaces all autogroups by those of a template file and returns their
    // number. The file is read whole first: a file that can't be opened
    // (EFOpenError), ends inside a pair (EFDamagedError) or holds more than
    // kMaxAutogroups pairs (EAutogroupTemplate) changes nothing.
    int32_t ReadAutogroupTemplate(const QString& fileName);

private:
    // What a load could not take over as it was stored.
    struct TLoadLosses {
        bool RecordFailed = false;     // a record failed; it and the rest were left out
        bool LayoutMismatch = false;   // the records did not end at the end marker
        int UnknownElements = 0;       // records bound to the unknown application
        int ParentLinksMended = 0;     // entries placed below the root (ResolveParents)
        bool Any() const {
            return RecordFailed || LayoutMismatch || UnknownElements > 0 ||
                   ParentLinksMended > 0;
        }
    };

    // AddElement, with Prepare run on the new entry before it is inserted.
    TPrjElement* AddPreparedElement(const TElement* libElement, TPrjElement* parent,
                                    const std::function<void(TPrjElement&)>& prepare);
    // The entry AddPreparedElement inserts, with ID and FirstUse given, not
    // yet in the collection.
    std::unique_ptr<TPrjElement> MakeElement(const TElement* libElement, TPrjElement* parent,
                                             int32_t id, TDateTime firstUse,
                                             const std::function<void(TPrjElement&)>& prepare);
    // Deletes the entries of Order, one after the other as DeleteOne would,
    // up to the first busy one, in one pass over the collection; returns how
    // many it deleted. Order lists no entry twice, and every entry below one
    // of those deleted comes before it. Posts nothing.
    size_t DeleteUpToBusy(const std::vector<TPrjElement*>& order);
    // The EPrjElementError of a busy Node.
    [[noreturn]] static void ThrowBusy(const TPrjElement& node);
    // Appends an autogroup for each of Groups, each where GetAutogroupsParent
    // would put it at its turn, in one pass, and posts WM_PROJECTCHANGED once.
    void AddAutogroups(const std::vector<TAutogroupTexts>& groups);
    void ForgetReferencesTo(const TPrjElement* node);
    // With the tracking lock held: tells the handler, then changes.
    void ChangeActiveLocked(TPrjElement* node, bool activeStillHere = true);
    void ReadCurrentLayout(TBinaryReader& in);
    void ReadLegacyLayout(TBinaryReader& in);
    void ReadVersion(TBinaryReader& in);
    // Reads one record into a new entry and appends it; false when the
    // record failed (nothing is appended then). A record that runs past
    // RecordsEnd fails. Recovering: the record lies past the stored count,
    // so a version that no program wrote ends the reading like a broken
    // record instead of refusing the file.
    bool ReadRecord(TBinaryReader& in, qint64 recordsEnd, bool recovering);
    void KeepDamagedFileAside(const QString& fileName);

    TElementLibrary& library_;
    std::mutex trackingLock_;
    std::vector<std::unique_ptr<TPrjElement>> elements_;
    TPrjElement* currentProject_ = nullptr;
    TPrjElement* previousProject_ = nullptr;
    TPrjElement* activeElement_ = nullptr;
    TPrjElement* previousElement_ = nullptr;
    std::function<void(TPrjElement*)> activeLeaving_;  // under the tracking lock
    TLoadLosses loadLosses_;
    // The damaged or partly loaded file, until it has been kept aside.
    QString keepAsideBeforeSave_;
    uint64_t recounts_ = 0;
};

}  // namespace kairon

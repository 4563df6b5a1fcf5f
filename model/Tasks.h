#pragma once
// The to-do list of a tree entry. A task's state follows from its two
// times: not started (Started 0), active (Started set, Finished 0) or
// finished (both set).
//
// Stored task block, three versions:
//   version 0, an old time-stamped comment (untagged): the text (string),
//     its time (f64) and the GUID (16 bytes);
//   version 1: tag 0xAAAAAAAB, Description, Category, ActionItem (strings),
//     Started, Finished (f64), Priority (i32), GUID (16 bytes), TaskType
//     (byte);
//   version 2: tag 0xAAAAAAAC, the version-1 fields, then Success (byte).
// The writer always writes version 2. Created is not stored.
#include <QString>
#include <QUuid>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/BinaryStream.h"
#include "model/BlockTags.h"
#include "base/DateTime.h"

namespace kairon {

inline constexpr uint8_t kTaskTypeNormal = 0;
inline constexpr uint8_t kTaskTypePublic = 1;
inline constexpr int32_t kDefaultTaskPriority = 2;  // shown as "3 - Normal"

class TCommentElement {
public:
    QUuid GUID;
    QString Description;      // long text
    TDateTime Created = 0;    // not stored in the file
    TDateTime Started = 0;    // 0: not started
    TDateTime Finished = 0;   // 0: not finished
    QString Category;
    QString ActionItem;       // the title shown in lists
    uint32_t Tag = kBlockTagVersion2;  // version of the block last read
    int32_t Priority = kDefaultTaskPriority;  // 0..4
    uint8_t TaskType = kTaskTypeNormal;
    bool Success = true;      // meaningful once finished

    // Copies every stored field of Source, the GUID included, by writing
    // its block and reading it back; Created becomes 0.
    void Assign(const TCommentElement& source);
    void NewGUID();
    void Start();   // Started := now
    void Finish();  // Finished := now
    void Cancel();  // back to not started

    bool IsActive() const { return Started != 0 && Finished == 0; }
    bool IsFinished() const { return Started != 0 && Finished != 0; }

    // Resets the task, then reads a block of any version; True when it was
    // an old comment. A block that opens with neither tag is an old comment:
    // its first four bytes are data. A GUID whose first eight bytes are zero
    // is replaced by a new one.
    bool LoadFromStream(TBinaryReader& in);
    // Writes the version-2 block.
    void SaveToStream(TBinaryWriter& out) const;

private:
    void ReadOldComment(TBinaryReader& in);
};

class TCommentList {
public:
    TCommentList() = default;
    TCommentList(const TCommentList&) = delete;
    TCommentList& operator=(const TCommentList&) = delete;

    // Set when tasks of the older comment kind were read.
    bool OldComments = false;

    // Appends a task with the defaults and a new GUID.
    TCommentElement* Add();
    // Appends a task created now with the text Text.
    TCommentElement* AddTask(const QString& text);
    // Queues a task finished without success again: appends a not-started
    // copy of it (same texts, priority and type) with Success set and a GUID
    // of its own, since the log and the database export tell tasks apart by
    // their GUID.
    TCommentElement* AddRetryCopy(const TCommentElement& failed);
    int Count() const { return static_cast<int>(tasks_.size()); }
    TCommentElement* Items(int index) const { return tasks_.at(static_cast<size_t>(index)).get(); }
    // Removes Task from the list and frees it; false, and nothing freed,
    // when it is not a task of this list.
    bool Remove(const TCommentElement* task);
    // Removes every task and clears OldComments.
    void Clear();

    // The first active task in list order, or nullptr.
    TCommentElement* GetActiveTask() const;
    static bool IsTaskActive(const TCommentElement& task) { return task.IsActive(); }
    static bool IsTaskStarted(const TCommentElement& task) { return task.Started != 0; }
    // False while any task of the list is active, or when Task is a finished
    // task of this list.
    bool CanStart(const TCommentElement& task) const;
    // The task of the list with this GUID, or nullptr.
    TCommentElement* FindByGUID(const QUuid& guid) const;
    bool HasTask(const QUuid& guid) const { return FindByGUID(guid) != nullptr; }

    // Clear, then an int32 count and that many task blocks. When old
    // comments were among them, the list is converted (ConvertOldComments).
    void LoadFromStream(TBinaryReader& in);
    // The count, then every task as a version-2 block.
    void SaveToStream(TBinaryWriter& out) const;
    // Turns the time-stamped comments into consecutive tasks: each starts at
    // its time stamp, and the one before it finishes a second earlier. The
    // last stays active.
    void ConvertOldComments();

private:
    std::vector<std::unique_ptr<TCommentElement>> tasks_;
};

}  // namespace kairon

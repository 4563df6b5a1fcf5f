#pragma once
// The to-do list of a tree entry. A task's state follows from its two
// times: not started (Started 0), active (Started set, Finished 0) or
// finished (both set).
#include <QString>
#include <QUuid>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/BlockTags.h"
#include "model/DateTime.h"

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

    // Copies every stored field of Source, the GUID included; Created
    // becomes 0.
    void Assign(const TCommentElement& source);
    void NewGUID();
    void Start();   // Started := now
    void Finish();  // Finished := now
    void Cancel();  // back to not started

    bool IsActive() const { return Started != 0 && Finished == 0; }
    bool IsFinished() const { return Started != 0 && Finished != 0; }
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
    int Count() const { return static_cast<int>(tasks_.size()); }
    TCommentElement* Items(int index) const { return tasks_.at(static_cast<size_t>(index)).get(); }
    // Removes every task and clears OldComments.
    void Clear();

    // The first active task in list order, or nullptr.
    TCommentElement* GetActiveTask() const;
    static bool IsTaskActive(const TCommentElement& task) { return task.IsActive(); }
    static bool IsTaskStarted(const TCommentElement& task) { return task.Started != 0; }
    // False while any task of the list is active, or when Task is a finished
    // task of this list.
    bool CanStart(const TCommentElement& task) const;
    // True when a task of the list has this GUID.
    bool HasTask(const QUuid& guid) const;

private:
    std::vector<std::unique_ptr<TCommentElement>> tasks_;
};

}  // namespace kairon

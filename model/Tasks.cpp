/*
 * Implements tasks and their list. A task reads any of the three block versions and always writes
 * version 2. The list owns its tasks through unique_ptr and hands out raw pointers that stay valid
 * while the vector grows; they are freed only by Remove, Clear or a new load. Copies are made by a
 * write-then-read round trip, so only stored fields carry over, and loading a list that held old
 * comments ends by chaining the tasks into consecutive times.
 */
#include "model/Tasks.h"

#include <algorithm>

#include "base/Clock.h"
#include "base/Guid.h"
#include "model/StringCodec.h"
#include "base/StringHelpers.h"

namespace kairon {

namespace {

QUuid ReadGuid(TBinaryReader& in) { return GuidFromBytes(in.ReadBytes(kGuidSize)); }

}  // namespace

void TCommentElement::Assign(const TCommentElement& source) {
    // Because the block written here is version 2, the copy's Tag becomes version 2 and Success is
    // carried over as well.
    CopyThroughStream([&](TBinaryWriter& out) { source.SaveToStream(out); },
                      [&](TBinaryReader& in) { LoadFromStream(in); });
}

bool TCommentElement::LoadFromStream(TBinaryReader& in) {
    *this = TCommentElement();
    const qint64 start = in.Pos();
    Tag = static_cast<uint32_t>(in.ReadInt32());
    // When the four bytes are neither tag, the reader rewinds so that they are read again as the
    // start of the old comment's text.
    if (Tag != kBlockTagVersion1 && Tag != kBlockTagVersion2) {
        in.Seek(start);
        Tag = kBlockTagUntagged;
        ReadOldComment(in);
    } else {
        Description = LoadStringFromStream(in);
        Category = LoadStringFromStream(in);
        ActionItem = LoadStringFromStream(in);
        Started = in.ReadDouble();
        Finished = in.ReadDouble();
        Priority = in.ReadInt32();
        GUID = ReadGuid(in);
        TaskType = in.ReadUInt8();
        if (Tag == kBlockTagVersion2) Success = in.ReadUInt8() != 0;
    }
    // An old comment whose stored GUID counts as empty is given a new one here, as is a task of
    // either tagged version.
    if (IsEmptyGuid(GUID)) NewGUID();
    return Tag == kBlockTagUntagged;
}

void TCommentElement::ReadOldComment(TBinaryReader& in) {
    ActionItem = CollapseLineBreaks(LoadStringFromStream(in));
    // Created is set only for old comments; ConvertOldComments later turns it into Started.
    Created = in.ReadDouble();
    GUID = ReadGuid(in);
}

void TCommentElement::SaveToStream(TBinaryWriter& out) const {
    out.WriteInt32(static_cast<int32_t>(kBlockTagVersion2));
    SaveStringToStream(Description, out);
    SaveStringToStream(Category, out);
    SaveStringToStream(ActionItem, out);
    out.WriteDouble(Started);
    out.WriteDouble(Finished);
    out.WriteInt32(Priority);
    out.WriteBytes(GuidToBytes(GUID));
    out.WriteUInt8(TaskType);
    out.WriteUInt8(Success ? 1 : 0);
}

void TCommentElement::NewGUID() { GUID = NewGuid(); }

void TCommentElement::Start() { Started = Now(); }

void TCommentElement::Finish() { Finished = Now(); }

void TCommentElement::Cancel() {
    Started = 0;
    Finished = 0;
}

TCommentElement* TCommentList::Add() {
    auto task = std::make_unique<TCommentElement>();
    // A GUID for every new task keeps tasks apart in FindByGUID and HasTask.
    task->NewGUID();
    tasks_.push_back(std::move(task));
    return tasks_.back().get();
}

TCommentElement* TCommentList::AddTask(const QString& text) {
    TCommentElement* task = Add();
    task->Created = Now();
    task->Description = text;
    return task;
}

TCommentElement* TCommentList::AddRetryCopy(const TCommentElement& failed) {
    TCommentElement* copy = Add();
    // Assign copies the GUID of the failed task, so NewGUID must come after it or the two tasks
    // would share an identity.
    copy->Assign(failed);
    copy->Cancel();
    copy->Success = true;
    copy->NewGUID();
    return copy;
}

bool TCommentList::Remove(const TCommentElement* task) {
    const auto it = std::find_if(tasks_.begin(), tasks_.end(),
                                 [task](const auto& item) { return item.get() == task; });
    if (it == tasks_.end()) return false;
    tasks_.erase(it);
    return true;
}

void TCommentList::Clear() {
    tasks_.clear();
    OldComments = false;
}

TCommentElement* TCommentList::GetActiveTask() const {
    for (const auto& task : tasks_)
        if (task->IsActive()) return task.get();
    return nullptr;
}

bool TCommentList::CanStart(const TCommentElement& task) const {
    for (const auto& item : tasks_) {
        if (item->IsActive()) return false;
        // Once the loop has passed Task, it goes on checking the rest of the list for an active
        // task.
        if (item.get() == &task && item->IsFinished()) return false;
    }
    return true;
}

void TCommentList::LoadFromStream(TBinaryReader& in) {
    Clear();
    // The count comes from the file: tasks are read one by one, so a wrong
    // count ends in a read error rather than in a huge allocation.
    const int32_t count = in.ReadInt32();
    // A single old-comment block is enough to set the flag and send the whole list through the
    // conversion.
    for (int32_t i = 0; i < count; ++i)
        if (Add()->LoadFromStream(in)) OldComments = true;
    if (OldComments) ConvertOldComments();
}

void TCommentList::SaveToStream(TBinaryWriter& out) const {
    out.WriteInt32(Count());
    for (const auto& task : tasks_) task->SaveToStream(out);
}

void TCommentList::ConvertOldComments() {
    TCommentElement* previous = nullptr;
    for (const auto& task : tasks_) {
        task->Started = task->Created;
        // With time stamps T1, T2 and T3, the first task runs from T1 to T2 minus one second, the
        // second from T2 to T3 minus one second, and the third starts at T3 with no Finished time.
        if (previous != nullptr) previous->Finished = task->Started - kOneSecond;
        previous = task.get();
    }
}

TCommentElement* TCommentList::FindByGUID(const QUuid& guid) const {
    for (const auto& task : tasks_)
        if (task->GUID == guid) return task.get();
    return nullptr;
}

}  // namespace kairon

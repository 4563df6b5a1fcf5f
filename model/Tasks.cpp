#include "model/Tasks.h"

#include "model/Clock.h"
#include "model/Guid.h"

namespace kairon {

void TCommentElement::Assign(const TCommentElement& source) {
    GUID = source.GUID;
    Description = source.Description;
    Created = 0;
    Started = source.Started;
    Finished = source.Finished;
    Category = source.Category;
    ActionItem = source.ActionItem;
    Tag = kBlockTagVersion2;
    Priority = source.Priority;
    TaskType = source.TaskType;
    Success = source.Success;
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
        if (item.get() == &task && item->IsFinished()) return false;
    }
    return true;
}

bool TCommentList::HasTask(const QUuid& guid) const {
    for (const auto& task : tasks_)
        if (task->GUID == guid) return true;
    return false;
}

}  // namespace kairon

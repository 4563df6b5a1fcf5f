// The indicator's to-do list: the open tasks of the current project, the
// most urgent first, with the active one shown; choosing one starts it, a
// right click edits it.
#include <algorithm>
#include <vector>

#include "model/Project.h"
#include "ui/indicator/Indicator.h"
#include "ui/indicator/TodoCombo.h"
#include "ui/indicator/TodoItemDelegate.h"
#include "ui/kit/PrivateMessages.h"

namespace kairon {

// Lists only the unfinished tasks of the current project. Each text starts with 5 minus the
// priority, clamped to 0 to 4, so a case-insensitive locale sort puts higher priority first:
// priority 3 "Fix" becomes "2Fix", ahead of priority 1 "Alpha", which becomes "4Alpha". The stable
// sort keeps the task order among equal texts.
void TfIndicator::RebuildToDoList() {
    cbToDo->clear();
    struct Item {
        QString text;
        const TCommentElement* task;
    };
    std::vector<Item> items;
    TProject* project = host_.Project();
    if (TPrjElement* current = project ? project->GetCurrentProject() : nullptr) {
        for (int i = 0; i < current->Tasks.Count(); ++i) {
            const TCommentElement* task = current->Tasks.Items(i);
            if (task->IsFinished()) continue;
            const int priority = std::clamp(task->Priority, 0, 4);
            items.push_back({QString::number(5 - priority) + task->ActionItem, task});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return QString::localeAwareCompare(a.text.toLower(), b.text.toLower()) < 0;
    });
    int firstActive = -1;
    for (const Item& item : items) {
        const int row = cbToDo->count();
        cbToDo->addItem(item.text);
        // The GUID is read back by StartChosenTask and cbToDoListRClick. The other roles carry the
        // priority, the active flag and the public flag for each row.
        cbToDo->setItemData(row, item.task->GUID, kTodoGuidRole);
        cbToDo->setItemData(row, std::clamp(item.task->Priority, 0, 4), kTodoPriorityRole);
        cbToDo->setItemData(row, item.task->IsActive(), kTodoActiveRole);
        cbToDo->setItemData(row, item.task->TaskType == kTaskTypePublic, kTodoPublicRole);
        if (firstActive < 0 && item.task->IsActive()) firstActive = row;
    }
    // When no task is active this is -1, which leaves no item chosen.
    cbToDo->setCurrentIndex(firstActive);
    // UpdateLayout shows pToDo only when the list has items, so it must run after the list is
    // filled.
    UpdateLayout();
    emit ToDoListRebuilt();
}

void TfIndicator::StartChosenTask(int index) {
    TProject* project = host_.Project();
    // Does nothing without a project, without a chosen row or without the host's StartTodoItem
    // callback.
    if (!project || index < 0 || !host_.StartTodoItem) return;
    host_.StartTodoItem(*project, cbToDo->itemData(index, kTodoGuidRole).toUuid());
    RequestTodoRefresh();
}

void TfIndicator::cbToDoListRClick(int index) {
    // The popup closes before the editor opens.
    cbToDo->hidePopup();
    TProject* project = host_.Project();
    if (!project || index < 0 || !host_.EditTodoItem) return;
    // A refresh is asked for only when the edit reports a change.
    if (host_.EditTodoItem(*project, cbToDo->itemData(index, kTodoGuidRole).toUuid()))
        RequestTodoRefresh();
}

void TfIndicator::RequestTodoRefresh() {
    // Requests are coalesced: only one made while the count is zero posts WM_REFRESHTODO, and
    // later ones only raise the count.
    if (todoRefreshRequests_ == 0) PostPrivateMessage(this, WM_REFRESHTODO);
    ++todoRefreshRequests_;
}

}  // namespace kairon

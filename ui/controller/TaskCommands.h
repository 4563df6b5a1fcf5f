#pragma once
// The controller's to-do commands on the current project: add a task
// through its editor, and finish (with or without success), delete or
// cancel the active one. Each asks through the operations' questions and
// then has the to-do list rebuilt.
#include <functional>

#include "ui/operations/ElementOperations.h"

namespace kairon {

class TDataMod;

struct TTaskCommandsHost {
    std::function<TProject*()> Project;
    TOperationQuestions Questions;
    TTodoEditor Edit;
    std::function<void()> RequestTodoRefresh;
};

void ProvideTaskCommands(TDataMod& dataMod, TTaskCommandsHost host);

}  // namespace kairon

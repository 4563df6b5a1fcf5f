/*
 * Registers the to-do commands on the data module's actions, each wrapping an operation on the
 * current project. All the commands share one copy of the host. When a command is triggered, it
 * asks the host for the project and does nothing if there is none. Otherwise it runs its operation
 * on the current project element and then asks the host for a to-do refresh.
 */
#include "ui/controller/TaskCommands.h"

#include <memory>

#include "model/Project.h"
#include "model/Tasks.h"
#include "ui/controller/DataMod.h"

namespace kairon {

namespace {

using THost = std::shared_ptr<const TTaskCommandsHost>;
using TTaskOperation = std::function<void(const TTaskCommandsHost&, TPrjElement* project)>;

void Provide(TDataMod& dataMod, QAction* action, const THost& host, TTaskOperation operation) {
    dataMod.ProvideCommand(action, [host, operation = std::move(operation)] {
        TProject* project = host->Project();
        // With no project loaded, neither the operation nor the refresh runs.
        if (!project) return;
        operation(*host, project->GetCurrentProject());
        host->RequestTodoRefresh();
    });
}

// A null project element gives a null task, and the operation receives it as is.
TCommentElement* ActiveTask(TPrjElement* project) {
    return project ? project->Tasks.GetActiveTask() : nullptr;
}

}  // namespace

void ProvideTaskCommands(TDataMod& dataMod, TTaskCommandsHost host) {
    // The shared copy lives as long as any registered command lambda holds it, after the caller's
    // host is gone.
    const auto shared = std::make_shared<const TTaskCommandsHost>(std::move(host));
    Provide(dataMod, dataMod.ActionAddTask, shared,
            [](const TTaskCommandsHost& h, TPrjElement* project) { AddTodoItem(project, h.Edit); });
    // true registers ActionFinishTask and false registers ActionFinishUnsuccTask; both call
    // FinishTodoItem with that flag.
    for (const bool success : {true, false}) {
        Provide(dataMod, success ? dataMod.ActionFinishTask : dataMod.ActionFinishUnsuccTask,
                shared, [success](const TTaskCommandsHost& h, TPrjElement* project) {
                    FinishTodoItem(project, ActiveTask(project), success, h.Questions);
                });
    }
    Provide(dataMod, dataMod.ActionDeleteTask, shared,
            [](const TTaskCommandsHost& h, TPrjElement* project) {
                DeleteTodoItem(project, ActiveTask(project), h.Questions);
            });
    Provide(dataMod, dataMod.ActionCancelTasl, shared,
            [](const TTaskCommandsHost& h, TPrjElement* project) {
                CancelTodoItem(project, ActiveTask(project), h.Questions);
            });
}

}  // namespace kairon

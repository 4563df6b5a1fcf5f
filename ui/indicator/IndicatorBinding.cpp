/*
 * Connects the indicator host's callbacks to the program's tracking and the project loader.
 * Activity state, taken seconds and user presence are passed straight through. The start, edit and
 * move commands are lambdas that share one set of question boxes, built once here. The loader is
 * read each time a command runs, so each run works on whichever project is loaded at that moment.
 */
#include "ui/indicator/IndicatorBinding.h"

#include "model/Log.h"
#include "model/Project.h"
#include "tracking/ProgramTracking.h"
#include "tracking/ProjectLoader.h"
#include "ui/dialogs/OperationQuestionBoxes.h"
#include "ui/dialogs/TodoEditor.h"
#include "ui/operations/ElementOperations.h"

namespace kairon {

void BindIndicatorToTracking(TIndicatorHost& host, TConfigModeHooks configMode) {
    host.ActivityActive = ActivityActive;
    // The brace initialisation rejects any narrowing, so the tracked seconds must convert to
    // int64_t exactly.
    host.TakeTotalSeconds = [] { return int64_t{TakeActivitySeconds()}; };
    host.SignalUserActive = SignalUserActive;
    const TOperationQuestions questions = OperationQuestionBoxes();
    host.StartTodoItem = [questions](TProject& project, const QUuid& taskGuid) {
        TPrjElement* current = project.GetCurrentProject();
        // Nothing starts if there is no current project or no task has this GUID.
        if (TCommentElement* task = current ? current->Tasks.FindByGUID(taskGuid) : nullptr)
            StartTodoItem(current, *task, questions);
    };
    host.EditTodoItem = [questions, configMode](TProject& project, const QUuid& taskGuid) {
        TPrjElement* current = project.GetCurrentProject();
        TCommentElement* task = current ? current->Tasks.FindByGUID(taskGuid) : nullptr;
        // Without the task no editor opens, and the host gets false.
        if (!task) return false;
        const auto openProject = [] { return ProjectLoader ? ProjectLoader->Project() : nullptr; };
        TfComment editor({openProject, configMode, questions});
        return editor.Execute(*task, *current);
    };
    host.MoveElementToProject = [questions](TPrjElement* element, TPrjElement* target) {
        TProject* project = ProjectLoader ? ProjectLoader->Project() : nullptr;
        TLog* log = ProjectLoader ? ProjectLoader->Log() : nullptr;
        // With no loaded project or log, the element itself comes back unmoved.
        if (!project || !log) return element;
        // Each move starts with no answer, so a reply given during an earlier move is never
        // reused.
        int answer = kNoAnswerYet;
        return MoveElementToProject(*project, *log, element, target, answer, questions);
    };
}

}  // namespace kairon

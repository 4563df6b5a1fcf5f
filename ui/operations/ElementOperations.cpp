/*
 * Carries out the project-tree and to-do operations on elements the caller passes, asking through
 * TOperationQuestions before each change. The to-do routines check their arguments, ask, and only
 * then change a task list. The toggles share a batch state in First, so the first changeable
 * selected project decides for all. MoveElementToProject settles a duplicate association with the
 * Answer the batch carries, and asks, naming the existing element's recorded seconds, only while
 * none is stored. Local helpers build the questions, show a wait cursor around log reads and
 * writes, and count selections.
 */
#include "ui/operations/ElementOperations.h"

#include <QApplication>
#include <QCursor>

#include <optional>

#include "base/Assert.h"
#include "base/Clock.h"
#include "base/Durations.h"
#include "model/CountedEntries.h"
#include "model/Log.h"
#include "model/LogFigures.h"
#include "model/LogFileReader.h"
#include "model/Project.h"
#include "model/Statistics.h"
#include "model/Tasks.h"

namespace kairon {
namespace {

// The hourglass while records are moved, also when the move raises.
class WaitCursor {
public:
    WaitCursor() {
        // Only a QApplication has a cursor to override; the destructor checks the same way, so
        // each override it sets is restored exactly once.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The seconds of Entry's records and its descendants', as its quick
// information counts them: what deleting it takes out of the reports.
int64_t RecordedSeconds(const TLog& log, const TPrjElement& entry) {
    const WaitCursor cursor;
    // ComputeLogFigures gets an empty TDynamicData of its own; nothing is shared with the caller's
    // data.
    TDynamicData fromScratch;
    const std::optional<TLogFigures> figures = ComputeLogFigures(
        TLogFileReader(log.FileName()), TCountedEntries(log.Project(), entry), Now(), fromScratch);
    // When ComputeLogFigures gives no figures, the question shows 0 seconds rather than failing.
    return figures ? figures->TotalSeconds : 0;
}

// Asks the to-do question Key, its text carrying the task's action item.
// A remembered answer to these questions always means Yes.
bool AskAboutTask(const TOperationQuestions& questions, const char* key, const char* caption,
                  const char* text, const TCommentElement& task) {
    return questions.Ask(QString::fromLatin1(key), QString::fromLatin1(caption),
                         QString::fromLatin1(text).arg(task.ActionItem), true);
}

// The question before Task takes the place of Active, the active task of
// its list: a list has one active task at most.
bool AskChangeActiveTask(const TOperationQuestions& questions, const TCommentElement& active,
                         const TCommentElement& task) {
    return questions.Ask(
        QStringLiteral("SelChangeComment"), QStringLiteral("Change an active to-do item"),
        QStringLiteral("A to-do item is already started.\r\n\r\nDo you really want to "
                       "finish it (\"%1\") and start the selected to-do item \"%2\" now?")
            .arg(active.ActionItem, task.ActionItem),
        true);
}

bool IsChangeableProject(const TPrjElement* element) {
    // Null elements, non-projects and the default project are passed over by the toggles without a
    // change.
    return element != nullptr && element->IsProject() && !element->IsDefaultProject();
}

// Takes the batch's first state, and gives the opposite of it.
bool Flip(int& first, bool state) {
    // Only the batch's first element sets First, to 1 if it was on and 0 if off; each element then
    // gets First == 0. For states on, off, on, all three become off.
    if (first == kNoAnswerYet) first = state ? 1 : 0;
    return first == 0;
}

int CountWhere(const std::vector<TPrjElement*>& selected, bool (*counted)(const TPrjElement&)) {
    int count = 0;
    for (const TPrjElement* element : selected)
        if (element != nullptr && counted(*element)) ++count;
    return count;
}

}  // namespace

bool StartTodoItem(TPrjElement* project, TCommentElement& task,
                   const TOperationQuestions& questions) {
    if (project == nullptr) return false;
    TCommentElement* active = project->Tasks.GetActiveTask();
    // Starting the task that is already active changes nothing and asks nothing.
    if (active == &task) return true;
    if (active != nullptr) {
        // Finishing the old task before starting the new one keeps at most one task active in the
        // list.
        if (!AskChangeActiveTask(questions, *active, task)) return false;
        active->Finish();
        task.Start();
        return true;
    }
    // No task is active: a different question, whose Yes only starts Task.
    if (!questions.Ask(QStringLiteral("SelStartComment"),
                       QStringLiteral("Select an active to-do item"),
                       QStringLiteral("Do you really want to start the to-do item \"%1\" now?")
                           .arg(task.ActionItem),
                       true))
        return false;
    task.Start();
    return true;
}

bool DeleteTodoItem(TPrjElement* project, TCommentElement* task,
                    const TOperationQuestions& questions) {
    if (project == nullptr || task == nullptr) return false;
    if (!AskAboutTask(questions, "DeleteComment", "Delete the to-do item",
                      "Do you really want to delete the to-do item \"%1\"?", *task))
        return false;
    // Remove's result is passed on, so a task not in Project's list gives false after the question
    // was asked.
    return project->Tasks.Remove(task);
}

bool CancelTodoItem(TPrjElement* project, TCommentElement* task,
                    const TOperationQuestions& questions) {
    if (project == nullptr || task == nullptr) return false;
    if (!AskAboutTask(questions, "CancelComment", "Cancel the to-do item",
                      "Do you really want to cancel the to-do item \"%1\"?", *task))
        return false;
    task->Cancel();
    return true;
}

bool FinishTodoItem(TPrjElement* project, TCommentElement* task, bool success,
                    const TOperationQuestions& questions) {
    if (project == nullptr || task == nullptr) return false;
    const bool yes =
        success ? AskAboutTask(questions, "FinishComment", "Finish the to-do item",
                               "Do you really want to finish the to-do item \"%1\" with the flag "
                               "\"Success\"?",
                               *task)
                : AskAboutTask(questions, "FinishCommentUns", "Finish the to-do item",
                               "Do you really want to finish the to-do item \"%1\" with the flag "
                               "\"Failure\"?",
                               *task);
    if (!yes) return false;
    // The flag is set before Finish, and only a failure appends a not-started retry copy of the
    // finished task.
    task->Success = success;
    task->Finish();
    if (!success) project->Tasks.AddRetryCopy(*task);
    return true;
}

bool MoveTodoItem(TPrjElement* source, TCommentElement* task, TPrjElement* target,
                  const TOperationQuestions& questions) {
    // The FindByGUID check rejects a task not held by Source, so the Remove below takes it from
    // the right list.
    if (source == nullptr || task == nullptr || target == nullptr || source == target ||
        source->Tasks.FindByGUID(task->GUID) != task)
        return false;
    TCommentElement* active = target->Tasks.GetActiveTask();
    // Only an active task can clash; an inactive one moves without a question, whatever Target
    // holds.
    if (task->IsActive() && active != nullptr) {
        if (!AskChangeActiveTask(questions, *active, *task)) return false;
        active->Finish();
    }
    // Remove frees Task, as in DeleteTodoItem, so the copy into Target must be made first.
    target->Tasks.Add()->Assign(*task);
    source->Tasks.Remove(task);
    return true;
}

bool AddTodoItem(TPrjElement* project, const TTodoEditor& edit) {
    if (project == nullptr || !edit) return false;
    // The new task leaves the list again unless the editor kept it, also
    // when the editor raises.
    struct Added {
        TCommentList& list;
        TCommentElement* task;
        bool kept = false;
        // The destructor runs on return and while unwinding, so an exception from Edit still
        // removes the blank task before it propagates.
        ~Added() {
            if (!kept) list.Remove(task);
        }
    } added{project->Tasks, project->Tasks.AddTask(QString())};
    // Kept is set only when Edit returns; if Edit throws, it stays false.
    added.kept = edit(*project, *added.task);
    return added.kept;
}

bool ToggleProjectDisabled(TProject& project, TPrjElement* element, int& first) {
    if (!IsChangeableProject(element)) return true;
    const bool enabled = Flip(first, element->Enabled);
    // The current project is switched to the default before it is disabled, so a disabled project
    // is never current.
    if (!enabled && element == project.CurrentProject())
        project.SetCurrentProject(project.GetDefaultProject());
    element->SetEnabled(enabled);
    return true;
}

bool ToggleProjectComplete(TPrjElement* element, int& first) {
    if (!IsChangeableProject(element)) return true;
    // Completed gets the batch's flipped value; Enabled is left as it is.
    element->Completed = Flip(first, element->Completed);
    return true;
}

void ToggleSelectedDisabled(TProject& project, const std::vector<TPrjElement*>& selected) {
    int first = kNoAnswerYet;
    // Every call shares First, so the first changeable project in list order decides; non-projects
    // before it leave First at kNoAnswerYet.
    for (TPrjElement* element : selected) ToggleProjectDisabled(project, element, first);
}

void ToggleSelectedComplete(const std::vector<TPrjElement*>& selected) {
    int first = kNoAnswerYet;
    for (TPrjElement* element : selected) ToggleProjectComplete(element, first);
}

bool DeleteElement(TProject& project, TPrjElement* element) {
    if (element == nullptr || element->IsRoot() || element->IsDefaultProject()) return false;
    // The model would only forget a deleted current project; switching
    // first tells the listeners.
    const TPrjElement* current = project.CurrentProject();
    // IsDescendantOf also catches a current project lying anywhere below the deleted element.
    if (current != nullptr && (current == element || current->IsDescendantOf(element)))
        project.SetCurrentProject(project.GetDefaultProject());
    project.DeleteElement(element);
    return true;
}

void DeleteSelectedElements(TProject& project, const std::vector<QUuid>& selected) {
    for (const QUuid& guid : selected)
        if (TPrjElement* element = project.FindByGUID(guid)) DeleteElement(project, element);
}

bool ActivateProject(TProject& project, TPrjElement* element) {
    if (element == nullptr || !element->IsProject() || element->IsAutogroup || !element->Enabled ||
        element == project.GetCurrentProject())
        return false;
    project.SetCurrentProject(element);
    return true;
}

int CountSelectedProjects(const std::vector<TPrjElement*>& selected) {
    return CountWhere(selected, [](const TPrjElement& e) { return e.IsProject(); });
}

int CountSelectedFolders(const std::vector<TPrjElement*>& selected) {
    return CountWhere(selected, [](const TPrjElement& e) { return e.IsFolder(); });
}

int CountSelectedApplications(const std::vector<TPrjElement*>& selected) {
    return CountWhere(selected,
                      [](const TPrjElement& e) { return e.IsSimpleApp() || e.IsWorkspaceApp(); });
}

int CountSelectedElements(const std::vector<TPrjElement*>& selected, int& projectsAndFolders) {
    // Two projects, one folder and three applications give projectsAndFolders 3 and a return of 6.
    projectsAndFolders = CountSelectedProjects(selected) + CountSelectedFolders(selected);
    return projectsAndFolders + CountSelectedApplications(selected);
}

QString ConflictQuestionText(const QString& element, const QString& target,
                             int64_t recordedSeconds) {
    // One duration text fills both %3 places.
    const QString time = DurationText(recordedSeconds);
    return QStringLiteral(
               "Element \"%1\" already exists in project \"%2\", with %3 of recorded "
               "time.\n\n"
               "Merge: the two become one, which keeps the recorded time of both.\n"
               "Replace: the element already there is deleted, and its %3 of recorded "
               "time leaves every report and the export.\n"
               "Skip: nothing changes.\n\n"
               "The \"All\" choices answer the rest of this move the same way.")
        .arg(element, target, time);
}

TPrjElement* MoveElementToProject(TProject& project, TLog& log, TPrjElement* element,
                                  TPrjElement* target, int& answer,
                                  const TOperationQuestions& questions) {
    KAIRON_ASSERT(element != nullptr, "MoveElementToProject: Element = nil");
    // A null Target leaves Element where it is.
    if (target == nullptr) return element;
    TPrjElement* existing = project.FindSame(target, *element);
    // Element itself, somewhere below Target: there is nothing to merge.
    if (existing == nullptr || existing == element) {
        // The parent link changes through SetParentLocked, as in Replace, so a reader holding the
        // tracking lock sees the old parent or the new one.
        project.SetParentLocked(element, target);
        return element;
    }
    // A stored batch answer is used as it is; the question, with the existing element's recorded
    // seconds, is asked only while Answer is kNoAnswerYet.
    int choice = answer;
    if (choice == kNoAnswerYet)
        choice = questions.ChooseConflictAction(ConflictQuestionText(
            element->GetShowAs(), target->GetShowAs(), RecordedSeconds(log, *existing)));
    switch (choice) {
        // An All choice stores its plain form in Answer and falls through to it, so the rest of
        // the batch is answered without asking.
        case ccMergeAll: answer = ccMerge; [[fallthrough]];
        case ccMerge: {
            const WaitCursor cursor;
            // Element's records take the existing element's identity and Element is deleted, so
            // the caller must go on with the returned element.
            log.MoveRecordsAndDelete(element, existing);
            return existing;
        }
        case ccReplaceAll: answer = ccReplace; [[fallthrough]];
        case ccReplace:
            // Replace keeps Element in Target and deletes the element already there, whose
            // recorded time leaves the reports.
            project.SetParentLocked(element, target);
            project.DeleteElement(existing);
            return element;
        // Only SkipAll stores ccSkip; a Skip or Cancel chosen here leaves Answer at kNoAnswerYet,
        // so the next conflict asks again.
        case ccSkipAll: answer = ccSkip; return element;
        default: return element;  // Skip and Cancel
    }
}

}  // namespace kairon

#pragma once
// What the user asks of the project tree and of to-do tasks, shared by the
// windows that offer it: moving an application into another project
// (merging its logged time when the project already holds the same
// association), switching projects off and on, marking them completed,
// deleting elements, activating a project, and adding, starting, finishing,
// cancelling and deleting tasks. The questions go through the caller.
//
// The routines keep nothing: they work on the elements they are given,
// which the caller resolves from its GUIDs just before. The selections are
// the selected elements in list order.
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <vector>

namespace kairon {

class TCommentElement;
class TLog;
class TPrjElement;
class TProject;

// The answers to an element that exists already in the target project.
enum TConflictChoice : int {
    ccMerge = 0,     // the moved element's records go to the existing one; the moved one is deleted
    ccReplace = 1,   // the moved element joins the target; the existing one is deleted
    ccSkip = 2,      // nothing changes
    ccMergeAll = 3,  // as Merge, and the batch's answer becomes Merge
    ccReplaceAll = 4,
    ccSkipAll = 5,
    ccCancel = 6,  // nothing changes; the batch's answer stays
};
// The batch's answer before anything was chosen.
constexpr int kNoAnswerYet = -1;

struct TOperationQuestions {
    // A Yes/No question named by Key; true for Yes. With YesDefault, a
    // remembered No counts as Yes.
    std::function<bool(const QString& key, const QString& caption, const QString& text,
                       bool yesDefault)>
        Ask;
    // One of TConflictChoice.
    std::function<int(const QString& text)> ChooseConflictAction;
};

// The editor of a task just added to Project's list; true when the user
// kept it.
using TTodoEditor = std::function<bool(TPrjElement& project, TCommentElement& task)>;

// Makes Task the active task of Project (the element holding the task
// list). When another task is active, asks before finishing it; otherwise
// asks before starting. False, and nothing changed, when Project is
// nullptr or the answer is No; true without a question when Task is the
// active task already.
bool StartTodoItem(TPrjElement* project, TCommentElement& task,
                   const TOperationQuestions& questions);

// Asks before each change; false, and nothing changed, when Project or
// Task is nullptr, Task is not in Project's list, or the answer is No.
// Deleting frees Task.
bool DeleteTodoItem(TPrjElement* project, TCommentElement* task,
                    const TOperationQuestions& questions);
// Cancelling puts Task back to not started.
bool CancelTodoItem(TPrjElement* project, TCommentElement* task,
                    const TOperationQuestions& questions);
// Finishes Task with its Success flag set to Success. A task finished
// without success is queued again as a not-started copy of its own.
bool FinishTodoItem(TPrjElement* project, TCommentElement* task, bool success,
                    const TOperationQuestions& questions);
// Moves Task, with every stored field and its identity, from Source's list
// to Target's. An active task meeting an active one there asks as
// StartTodoItem does, and Yes finishes the other, so that a list never holds
// two. False, and nothing changed, for nullptr, the same project, a task not
// in Source's list, or No.
bool MoveTodoItem(TPrjElement* source, TCommentElement* task, TPrjElement* target,
                  const TOperationQuestions& questions);
// Adds a task with an empty description to Project's list and lets Edit
// fill it in. The task is removed again when Edit returns false or raises
// (which passes on). Returns Edit's result; false when Project is nullptr.
bool AddTodoItem(TPrjElement* project, const TTodoEditor& edit);

// Switches Element off or on: First (kNoAnswerYet before the first element
// of a batch) takes the first project's state, and every project then gets
// the opposite of it, so the first selected project decides for all. The
// default project is left alone, and so is anything not a project.
// Switching off the current project makes the default project current
// first, so its listeners are told.
bool ToggleProjectDisabled(TProject& project, TPrjElement* element, int& first);
// The same for the completed mark.
bool ToggleProjectComplete(TPrjElement* element, int& first);
void ToggleSelectedDisabled(TProject& project, const std::vector<TPrjElement*>& selected);
void ToggleSelectedComplete(const std::vector<TPrjElement*>& selected);

// Deletes Element and its descendants; false, and nothing deleted, for
// nullptr, the root and the default project. When the current project is
// Element or lies below it, the default project becomes current first. A
// busy element raises EPrjElementError.
bool DeleteElement(TProject& project, TPrjElement* element);
// DeleteElement for each selected element, by GUID, so that one deleted
// with an earlier one's descendants is passed over. A busy element stops
// the batch with EPrjElementError; those before it stay deleted.
void DeleteSelectedElements(TProject& project, const std::vector<QUuid>& selected);
// Makes Element the current project; false, and nothing changed, for
// nullptr, anything not a project, an autogroup, a disabled project and the
// current project.
bool ActivateProject(TProject& project, TPrjElement* element);

// Counters over a selection; nullptr entries do not count.
// Projects, autogroups included.
int CountSelectedProjects(const std::vector<TPrjElement*>& selected);
int CountSelectedFolders(const std::vector<TPrjElement*>& selected);
// Simple and workspace applications.
int CountSelectedApplications(const std::vector<TPrjElement*>& selected);
// Everything counted above; ProjectsAndFolders gets the projects and
// folders among it.
int CountSelectedElements(const std::vector<TPrjElement*>& selected, int& projectsAndFolders);

// The question asked when Target already holds the same association as the
// moved Element: what each choice does to recorded time, with the seconds
// (RecordedSeconds) that Replace takes out of every report and the export
// along with the element it deletes.
QString ConflictQuestionText(const QString& element, const QString& target,
                             int64_t recordedSeconds);

// Moves Element below Target and returns the element that stands for the
// association afterwards. When Target already holds the same association,
// Answer (one of TConflictChoice, or kNoAnswerYet to ask) decides; the
// "All" choices store their plain form in Answer. The question names the
// recorded seconds of the existing element and its descendants in Log.
// Merging gives Element's records in Log the existing element's identity
// and deletes Element.
TPrjElement* MoveElementToProject(TProject& project, TLog& log, TPrjElement* element,
                                  TPrjElement* target, int& answer,
                                  const TOperationQuestions& questions);

}  // namespace kairon

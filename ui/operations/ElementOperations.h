#pragma once
// What the user asks of the project tree and of to-do tasks, shared by the
// windows that offer it: moving an application into another project
// (merging its logged time when the project already holds the same
// association) and starting a task. The questions go through the caller.
#include <QString>

#include <functional>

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

// Makes Task the active task of Project (the element holding the task
// list). When another task is active, asks before finishing it; otherwise
// asks before starting. False, and nothing changed, when Project is
// nullptr or the answer is No; true without a question when Task is the
// active task already.
bool StartTodoItem(TPrjElement* project, TCommentElement& task, const TOperationQuestions& questions);

// Moves Element below Target and returns the element that stands for the
// association afterwards. When Target already holds the same association,
// Answer (one of TConflictChoice, or kNoAnswerYet to ask) decides; the
// "All" choices store their plain form in Answer. Merging gives Element's
// records in Log the existing element's identity and deletes Element.
TPrjElement* MoveElementToProject(TProject& project, TLog& log, TPrjElement* element,
                                  TPrjElement* target, int& answer,
                                  const TOperationQuestions& questions);

}  // namespace kairon

#include "ui/operations/ElementOperations.h"

#include <QApplication>
#include <QCursor>

#include "base/Assert.h"
#include "model/Log.h"
#include "model/Project.h"

namespace kairon {
namespace {

// The hourglass while records are moved, also when the move raises.
class WaitCursor {
public:
    WaitCursor() {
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

}  // namespace

bool StartTodoItem(TPrjElement* project, TCommentElement& task,
                   const TOperationQuestions& questions) {
    if (project == nullptr) return false;
    TCommentElement* active = project->Tasks.GetActiveTask();
    if (active == &task) return true;
    if (active != nullptr) {
        if (!questions.Ask(
                QStringLiteral("SelChangeComment"), QStringLiteral("Change an active to-do item"),
                QStringLiteral("One to-do item is allready started ! \r\n\r\n Are you realy "
                               "want to finish them(\"%1\") and start the selected to-do "
                               "item \"%2\" now ?")
                    .arg(active->ActionItem, task.ActionItem),
                true))
            return false;
        active->Finish();
        task.Start();
        return true;
    }
    if (!questions.Ask(QStringLiteral("SelStartComment"),
                       QStringLiteral("Select an active to-do item"),
                       QStringLiteral("Are you realy want to start to-do item \"%1\" now ?")
                           .arg(task.ActionItem),
                       true))
        return false;
    task.Start();
    return true;
}

TPrjElement* MoveElementToProject(TProject& project, TLog& log, TPrjElement* element,
                                  TPrjElement* target, int& answer,
                                  const TOperationQuestions& questions) {
    KAIRON_ASSERT(element != nullptr, "MoveElementToProject: Element = nil");
    if (target == nullptr) return element;
    TPrjElement* existing = project.FindSame(target, *element);
    // Element itself, somewhere below Target: there is nothing to merge.
    if (existing == nullptr || existing == element) {
        element->SetParent(target);
        return element;
    }
    int choice = answer;
    if (choice == kNoAnswerYet)
        choice = questions.ChooseConflictAction(
            QStringLiteral("Element \"%1\" allready exists in project \"%2\". ")
                .arg(element->GetShowAs(), target->GetShowAs()));
    switch (choice) {
        case ccMergeAll: answer = ccMerge; [[fallthrough]];
        case ccMerge: {
            const WaitCursor cursor;
            log.MoveRecordsAndDelete(element, existing);
            return existing;
        }
        case ccReplaceAll: answer = ccReplace; [[fallthrough]];
        case ccReplace:
            element->SetParent(target);
            project.DeleteElement(existing);
            return element;
        case ccSkipAll: answer = ccSkip; return element;
        default: return element;  // Skip and Cancel
    }
}

}  // namespace kairon

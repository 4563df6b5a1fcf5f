/*
 * Builds the TOperationQuestions used outside tests, backed by real dialogs. Ask shows a question
 * dialog with the given key and default and returns true only for a yes. ChooseConflictAction
 * shows a box with Merge, Replace, Skip and Cancel buttons and returns the matching cc code.
 */
#include "ui/operations/OperationQuestionBoxes.h"

#include <QMessageBox>
#include <QPushButton>

#include "ui/kit/QuestionDialog.h"

namespace kairon {

TOperationQuestions OperationQuestionBoxes(TConfigModeHooks configMode) {
    TOperationQuestions questions;
    questions.Ask = [](const QString& key, const QString& caption, const QString& text,
                       bool yesDefault) {
        return TuMsg::AskQuestion(caption, text, key, yesDefault, false) == TuMsg::kAnswerYes;
    };
    questions.ChooseConflictAction = [configMode](const QString& text) {
        // The scope object is held until the lambda returns, so it stays in effect for the whole
        // modal dialog.
        const TConfigModeScope scope(configMode);
        QMessageBox box(QMessageBox::Question, QStringLiteral("Element allready exists"), text);
        const QAbstractButton* merge =
            box.addButton(QStringLiteral("Merge"), QMessageBox::AcceptRole);
        const QAbstractButton* replace =
            box.addButton(QStringLiteral("Replace"), QMessageBox::AcceptRole);
        const QAbstractButton* skip =
            box.addButton(QStringLiteral("Skip"), QMessageBox::AcceptRole);
        // Cancel is the escape button, so Esc, closing the box, or anything other than the three
        // named buttons returns ccCancel.
        box.setEscapeButton(box.addButton(QMessageBox::Cancel));
        box.exec();
        if (box.clickedButton() == merge) return static_cast<int>(ccMerge);
        if (box.clickedButton() == replace) return static_cast<int>(ccReplace);
        if (box.clickedButton() == skip) return static_cast<int>(ccSkip);
        return static_cast<int>(ccCancel);
    };
    return questions;
}

}  // namespace kairon

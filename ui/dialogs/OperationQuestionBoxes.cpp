/*
 * Builds the operations' questions: Ask is true only for a "Yes" from the question dialog, shown
 * without stay-on-top, and conflicts go to TfRepMessage::Ask.
 */
#include "ui/dialogs/OperationQuestionBoxes.h"

#include "ui/dialogs/RepMessage.h"
#include "ui/kit/QuestionDialog.h"

namespace kairon {

TOperationQuestions OperationQuestionBoxes() {
    TOperationQuestions questions;
    questions.Ask = [](const QString& key, const QString& caption, const QString& text,
                       bool yesDefault) {
        return TuMsg::AskQuestion(caption, text, key, yesDefault, false) == TuMsg::kAnswerYes;
    };
    questions.ChooseConflictAction = TfRepMessage::Ask;
    return questions;
}

}  // namespace kairon

#pragma once
// The questions of the element and to-do operations: the Yes/No ones are
// the question dialog with remembered answers, the conflict question the
// conflict dialog with its remembered choice; both bracketed by the
// controller's configuration mode.
#include "ui/operations/ElementOperations.h"

namespace kairon {

TOperationQuestions OperationQuestionBoxes();

}  // namespace kairon

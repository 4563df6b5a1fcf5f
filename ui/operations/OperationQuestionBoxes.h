#pragma once
// The questions of the element and to-do operations: the Yes/No ones are
// the question dialog with remembered answers (bracketed by the program's
// own configuration mode), the conflict question a box of its own
// bracketed by ConfigMode.
#include "ui/kit/ConfigModeHooks.h"
#include "ui/operations/ElementOperations.h"

namespace kairon {

TOperationQuestions OperationQuestionBoxes(TConfigModeHooks configMode);

}  // namespace kairon

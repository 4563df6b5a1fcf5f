#pragma once
// The questions of the element and to-do operations as message boxes of
// their own, each bracketed by the program's configuration mode so that
// tracking pauses while one is open.
#include "ui/operations/ElementOperations.h"
#include "ui/export/MDBConvert.h"

namespace kairon {

TOperationQuestions OperationQuestionBoxes(TConfigModeHooks configMode);

}  // namespace kairon

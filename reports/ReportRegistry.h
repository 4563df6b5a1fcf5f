#pragma once
// The report vocabularies behind the words BeginReport0 ... BeginReport9.
// Each report module registers a factory under its number; a number
// without one makes its BeginReport word a template error.
#include <functional>
#include <memory>

#include "reports/ReportData.h"

namespace kairon {

class TReporter;

using TReportFactory = std::function<std::unique_ptr<TReportData>(TReporter&)>;

// Replaces any factory registered under Number (0 to 9).
void RegisterReportVocabulary(int number, TReportFactory factory);
// The factory of Number, or an empty function.
TReportFactory FindReportVocabulary(int number);

}  // namespace kairon

#pragma once
// The data of the report a template has begun, with the vocabulary of its
// words. TReporter::BeginReport plugs the vocabulary in; the report's end
// word takes it out again.
#include <memory>

#include "reports/WordList.h"

namespace kairon {

class TReportData {
public:
    explicit TReportData(std::shared_ptr<TWordList> words) : Words(std::move(words)) {}
    virtual ~TReportData() = default;
    TReportData(const TReportData&) = delete;
    TReportData& operator=(const TReportData&) = delete;

    std::shared_ptr<TWordList> Words;
};

}  // namespace kairon

#pragma once
// Report 5: the time of the period by application, whatever project each
// entry is filed under. Entries bound to one library element add up in one
// line; entries of the unknown application are told apart by their
// executable names (with case). Each line shows its share of the busiest
// application.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "reports/RealList.h"
#include "reports/ReportData.h"

namespace kairon {

class TElement;
class TPrjElement;
class TReporter;

struct TApplic05 {
    int64_t Seconds = 0;
    int Percent = 0;  // 0 to 100
    const TElement* Key = nullptr;
    QString Name;
};

// Sums records by application, then ranks the applications.
class TApplicationTally {
public:
    // Counts Seconds of a record of Entry.
    void Add(const TPrjElement& entry, int32_t seconds);
    // Sets the percents against the busiest application (0 when none has
    // time), repairing a negative sum to 0 with a warning to the user; then
    // sorts the largest first and keeps at most Keep of them. Total still
    // covers every record.
    void Finish(int32_t keep);

    int64_t Total = 0;
    std::vector<TApplic05> Applications;
};

class TReport5 final : public TReportData {
public:
    explicit TReport5(TReporter& reporter);

    int64_t Total = 0;
    std::shared_ptr<TItemList<TApplic05>> Applications = std::make_shared<TItemList<TApplic05>>();

private:
    std::shared_ptr<TWordList> MakeWords(TReporter& reporter);
    TApplic05& Current() { return Applications->CurrentItem(); }
};

}  // namespace kairon

#pragma once
// Report 1: for every project with time in the period, a row of
// consecutive interval buckets holding the active seconds poured into
// them, with a percent against the fullest bucket of the report.
//
// Buckets are aligned to whole multiples of the interval counted from the
// date origin. A record's seconds go to its project's buckets by the clock
// (TRowGrid), so each row's buckets sum to its total; every row is padded
// to the same last bucket.
#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "base/DateTime.h"
#include "reports/RealList.h"
#include "reports/ReportData.h"
#include "reports/RowGrid.h"

namespace kairon {

class TPrjElement;
class TReporter;

struct TRep1Rec2 {
    TDateTime Start = 0;
    int64_t StartMs = 0;  // Start in whole milliseconds, which the build compares
    int64_t Seconds = 0;
    int Percent = 0;  // 0 to 100
};

struct TRep1Rec1 {
    std::shared_ptr<TItemList<TRep1Rec2>> Buckets;
    int64_t Total = 0;
    QString Name;
    TPrjElement* Project = nullptr;
};

// The most buckets one report builds; a bigger one ends its block with an
// error instead of filling the memory.
inline constexpr int64_t kMaxReport1Buckets = 2'000'000;

class TReport1 final : public TReportData {
public:
    explicit TReport1(TReporter& reporter);

    int64_t Total = 0;
    std::shared_ptr<TItemList<TRep1Rec1>> Rows = std::make_shared<TItemList<TRep1Rec1>>();

private:
    TRep1Rec1& RowOf(TPrjElement* project, int64_t firstBucketMs);
    void AddTo(TRep1Rec1& row, int64_t bucketStartMs, int64_t seconds);
    void AppendBucket(TRep1Rec1& row);
    void PadRows();
    void SetPercents();
    std::shared_ptr<TWordList> MakeWords(TReporter& reporter);
    TRep1Rec1& CurrentRow() { return Rows->CurrentItem(); }
    TRep1Rec2& CurrentBucket() { return CurrentRow().Buckets->CurrentItem(); }

    TRowGrid grid_;
    std::unordered_map<const TPrjElement*, size_t> rowOf_;
    int64_t bucketCount_ = 0;
};

}  // namespace kairon

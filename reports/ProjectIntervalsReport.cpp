#include "reports/ProjectIntervalsReport.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/Durations.h"
#include "base/FixedFormats.h"
#include "model/PrjElement.h"
#include "reports/ReplayWords.h"
#include "reports/ReportTexts.h"
#include "reports/Reporter.h"
#include "reports/RowPercents.h"

namespace kairon {

TReport1::TReport1(TReporter& reporter)
    : TReportData(nullptr),
      capacity_(DaysToSeconds(reporter.Interval)),
      intervalMs_(DaysToMilliseconds(reporter.Interval)) {
    if (intervalMs_ <= 0) throw ETemplateError(QStringLiteral("The interval is too short"));
    std::unordered_map<const TPrjElement*, size_t> rowOf;
    const int64_t alignedMs = DaysToMilliseconds(reporter.ReportStart) / intervalMs_ * intervalMs_;
    reporter.ForEachLogRecord([&] {
        const TLogRec& record = reporter.CurrentRecord();
        TPrjElement* project = reporter.CurrentElement()->GetProject();
        if (!project) return;
        Total += record.Duration;
        auto found = rowOf.find(project);
        if (found == rowOf.end()) {
            TRep1Rec1 row;
            row.Buckets = std::make_shared<TItemList<TRep1Rec2>>();
            row.Name = project->GetShowAs();
            row.Project = project;
            row.Buckets->Items.push_back({MillisecondsToDays(alignedMs), alignedMs, 0, 0});
            ++bucketCount_;
            found = rowOf.emplace(project, Rows->Items.size()).first;
            Rows->Items.push_back(std::move(row));
        }
        TRep1Rec1& row = Rows->Items[found->second];
        const int64_t startMs = DaysToMilliseconds(record.StartTime);
        if (row.Buckets->Items.back().StartMs > startMs) return;  // counted in Total only
        row.Total += record.Duration;
        while (row.Buckets->Items.back().StartMs + intervalMs_ < startMs) AppendBucket(row);
        int64_t remaining = record.Duration;
        while (capacity_ < row.Buckets->Items.back().Seconds + remaining) {
            TRep1Rec2& last = row.Buckets->Items.back();
            remaining -= capacity_ - last.Seconds;
            last.Seconds = capacity_;
            AppendBucket(row);
        }
        row.Buckets->Items.back().Seconds += remaining;
    });
    PadRows();
    SetPercents();
    Words = MakeWords(reporter);
}

void TReport1::AppendBucket(TRep1Rec1& row) {
    if (++bucketCount_ > kMaxReport1Buckets)
        throw ETemplateError(QStringLiteral("The report needs too many intervals"));
    const int64_t startMs = row.Buckets->Items.back().StartMs + intervalMs_;
    row.Buckets->Items.push_back({MillisecondsToDays(startMs), startMs, 0, 0});
}

void TReport1::PadRows() {
    int64_t latest = INT64_MIN;
    for (const TRep1Rec1& row : Rows->Items) latest = std::max(latest, row.Buckets->Items.back().StartMs);
    for (TRep1Rec1& row : Rows->Items) {
        while (row.Buckets->Items.back().StartMs < latest) AppendBucket(row);
    }
}

void TReport1::SetPercents() {
    int64_t fullest = 0;
    for (const TRep1Rec1& row : Rows->Items)
        for (const TRep1Rec2& bucket : row.Buckets->Items) fullest = std::max(fullest, bucket.Seconds);
    for (TRep1Rec1& row : Rows->Items) {
        for (TRep1Rec2& bucket : row.Buckets->Items)
            bucket.Percent = SharePercent(bucket.Seconds, fullest);
    }
}

std::shared_ptr<TWordList> TReport1::MakeWords(TReporter& reporter) {
    auto words = std::make_shared<TWordList>();
    words->AddWord("DoListItem", DoListItemWord);
    words->AddWord("FetchFirst", FetchFirstWord);
    words->AddWord("FetchNext", FetchNextWord);
    words->AddWord("DoUntilEOL", DoUntilEOLWord);
    words->AddWord("EndReport1", [](TInterpreter& in) { AsReporter(in).EndReport(); });
    words->AddWord("UnionsList", [this](TInterpreter& in) { in.PushObject(Rows); });
    words->AddWord("PeriodsList", [this](TInterpreter& in) { in.PushObject(CurrentRow().Buckets); });
    words->AddWord("UnionName", [this, &reporter](TInterpreter&) { reporter.TypeModelText(CurrentRow().Name); });
    words->AddWord("UnionTime", [this](TInterpreter& in) { in.TypeText(DurationText(CurrentRow().Total)); });
    words->AddWord("PeriodStart",
                   [this, &reporter](TInterpreter& in) { in.TypeText(reporter.FormatPeriodStart(CurrentBucket().Start)); });
    words->AddWord("PeriodStartDate",
                   [this](TInterpreter& in) { in.TypeText(FormatShortDate(CurrentBucket().Start)); });
    words->AddWord("PeriodPercent", [this](TInterpreter& in) { in.TypeText(PercentText(CurrentBucket().Percent)); });
    words->AddWord("PeriodPercentO", [this](TInterpreter& in) {
        in.TypeText(PercentText(RestPercent(CurrentBucket().Percent)));
    });
    words->AddWord("PeriodTime", [this](TInterpreter& in) { in.TypeText(DurationText(CurrentBucket().Seconds)); });
    words->AddWord("TotalUse", [this](TInterpreter& in) { in.TypeText(DurationText(Total)); });
    return words;
}

}  // namespace kairon

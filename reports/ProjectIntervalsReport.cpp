/*
 * Builds report 1 at construction. Each record whose element has a project adds its seconds to the
 * report total and to its project's row. TRowGrid then spreads those seconds over the row's
 * interval buckets by the clock. Rows are made on first use with one bucket at the period's first
 * interval and grow as needed. After the last record every row is padded to the latest bucket,
 * each bucket gets a percent of the fullest, and the words expose rows and buckets to the
 * template.
 */
#include "reports/ProjectIntervalsReport.h"

#include <algorithm>
#include <cmath>

#include "base/Durations.h"
#include "base/FixedFormats.h"
#include "model/PrjElement.h"
#include "reports/ReplayWords.h"
#include "reports/ReportTexts.h"
#include "reports/Reporter.h"
#include "reports/RowPercents.h"

namespace kairon {

TReport1::TReport1(TReporter& reporter) : TReportData(nullptr), grid_(reporter.Interval) {
    // This is the bucket holding ReportStart. Every row starts here, so rows that end at the same
    // start have the same bucket count.
    const int64_t firstBucketMs = grid_.RowStartMs(DaysToMilliseconds(reporter.ReportStart));
    reporter.ForEachLogRecord([&] {
        const TLogRec& record = reporter.CurrentRecord();
        TPrjElement* project = reporter.CurrentElement()->GetProject();
        if (!project) return;
        Total += record.Duration;
        // RowOf may append a row, so the reference is taken anew for each record and used only
        // until that record is spread.
        TRep1Rec1& row = RowOf(project, firstBucketMs);
        row.Total += record.Duration;
        grid_.SpreadRecord(
            DaysToMilliseconds(record.StartTime), record.Duration,
            [&](int64_t bucketStartMs, int64_t seconds) { AddTo(row, bucketStartMs, seconds); });
    });
    // Padding adds only zero buckets, so the fullest bucket found next is unchanged by it.
    PadRows();
    SetPercents();
    Words = MakeWords(reporter);
}

TRep1Rec1& TReport1::RowOf(TPrjElement* project, int64_t firstBucketMs) {
    // The new row's index is the current size, stored before the row is pushed so the map and the
    // list stay in step; a known project gets its existing row.
    const auto [found, added] = rowOf_.try_emplace(project, Rows->Items.size());
    if (added) {
        TRep1Rec1 row;
        row.Buckets = std::make_shared<TItemList<TRep1Rec2>>();
        row.Name = project->GetShowAs();
        row.Project = project;
        // The first bucket counts against kMaxReport1Buckets, just as each appended one does.
        row.Buckets->Items.push_back({MillisecondsToDays(firstBucketMs), firstBucketMs, 0, 0});
        ++bucketCount_;
        Rows->Items.push_back(std::move(row));
    }
    return Rows->Items[found->second];
}

void TReport1::AddTo(TRep1Rec1& row, int64_t bucketStartMs, int64_t seconds) {
    const int64_t firstMs = row.Buckets->Items.front().StartMs;
    if (bucketStartMs < firstMs) return;  // before the period: in the totals only
    // Example: hourly buckets from 09:00; a slice starting at 10:00 gives (10:00 - 09:00) / 1 h =
    // 1, so a row with one bucket first grows to two.
    const auto bucket = static_cast<size_t>((bucketStartMs - firstMs) / grid_.IntervalMs());
    while (row.Buckets->Items.size() <= bucket) AppendBucket(row);
    row.Buckets->Items[bucket].Seconds += seconds;
}

void TReport1::AppendBucket(TRep1Rec1& row) {
    // The count covers all rows, so the limit is on the whole report.
    if (++bucketCount_ > kMaxReport1Buckets)
        throw ETemplateError(QStringLiteral("The report needs too many intervals"));
    // Each start is the previous one plus the interval in milliseconds, and the day value is
    // derived from that.
    const int64_t startMs = row.Buckets->Items.back().StartMs + grid_.IntervalMs();
    row.Buckets->Items.push_back({MillisecondsToDays(startMs), startMs, 0, 0});
}

void TReport1::PadRows() {
    // With no rows, latest stays INT64_MIN and both loops do nothing.
    int64_t latest = INT64_MIN;
    for (const TRep1Rec1& row : Rows->Items) latest = std::max(latest, row.Buckets->Items.back().StartMs);
    for (TRep1Rec1& row : Rows->Items) {
        while (row.Buckets->Items.back().StartMs < latest) AppendBucket(row);
    }
}

void TReport1::SetPercents() {
    // fullest starts at 0, so a report whose buckets are all 0 gets percent 0 everywhere.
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
    // Report 1 registers the list-walking words in its own vocabulary.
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

/*
 * Builds reports 6 and 9 by running the reporter's log scan into a row or bucket builder, then
 * wiring template words to that builder's item list. Scan passes each counted record's start and
 * duration to Add and sets the percents once at the end. The words type fields of the list's
 * current item, and TotalUse reads the builder's total.
 */
#include "reports/IntervalReports.h"

#include "base/Durations.h"
#include "base/FixedFormats.h"
#include "model/PrjElement.h"
#include "reports/ReportTexts.h"
#include "reports/Reporter.h"
#include "reports/RowPercents.h"

namespace kairon {

namespace {

// Feeds every record of the period whose entry belongs to a project to Add.
template <typename Builder>
void Scan(TReporter& reporter, Builder& builder) {
    reporter.ForEachLogRecord([&] {
        // Records of entries without a project are skipped here, so they count neither in rows nor
        // in the total.
        if (!reporter.CurrentElement()->GetProject()) return;
        builder.Add(reporter.CurrentRecord().StartTime, reporter.CurrentRecord().Duration);
    });
    // Percents are set after the last Add, since each one depends on all rows; in the tests they
    // are relative to the largest row.
    builder.SetPercents();
}

// The words of both reports over List; TimeText and DateText give the
// label and the date of a row.
template <typename Row, typename TimeText, typename DateText>
std::shared_ptr<TWordList> MakeWords(std::shared_ptr<TItemList<Row>> list, const int64_t& total, TimeText timeText,
                                     DateText dateText) {
    auto words = std::make_shared<TWordList>();
    // The other words reach the items through this raw pointer. StringsList's copy of the shared
    // pointer keeps the list alive while the word list holds that word.
    TItemList<Row>* rows = list.get();
    words->AddWord("EndReport", [](TInterpreter& in) { AsReporter(in).EndReport(); });
    words->AddWord("StringsList", [list](TInterpreter& in) { in.PushObject(list); });
    words->AddWord("StringTime", [rows, timeText](TInterpreter& in) { in.TypeText(timeText(rows->CurrentItem())); });
    words->AddWord("StringDateOnly",
                   [rows, dateText](TInterpreter& in) { in.TypeText(dateText(rows->CurrentItem())); });
    words->AddWord("StringSumm",
                   [rows](TInterpreter& in) { in.TypeText(DurationText(rows->CurrentItem().Seconds)); });
    words->AddWord("StringPercent",
                   [rows](TInterpreter& in) { in.TypeText(PercentText(rows->CurrentItem().Percent)); });
    words->AddWord("StringPercentO", [rows](TInterpreter& in) {
        // RestPercent gives the share left to 100: a row at 40.00 shows 60.00.
        in.TypeText(PercentText(RestPercent(rows->CurrentItem().Percent)));
    });
    // Total is read by reference when the word runs, so it shows the builder's value at that
    // moment.
    words->AddWord("TotalUse", [&total](TInterpreter& in) { in.TypeText(DurationText(total)); });
    return words;
}

}  // namespace

TReport06::TReport06(TReporter& reporter) : TReportData(nullptr), Rows(reporter.ReportStart, reporter.Interval) {
    Scan(reporter, Rows);
    // Rows are labelled with the reporter's period-start format and dated with the short date
    // format.
    Words = MakeWords(
        Rows.Rows, Rows.Total, [&reporter](const TRepStr06& row) { return reporter.FormatPeriodStart(row.Start); },
        [](const TRepStr06& row) { return FormatShortDate(row.Start); });
}

TReport09::TReport09(TReporter& reporter)
    : TReportData(nullptr), Buckets(reporter.ReportStart, reporter.Interval, reporter.ResultVal) {
    Scan(reporter, Buckets);
    // A bucket of a cycle has no date of its own.
    Words = MakeWords(
        Buckets.Buckets, Buckets.Total, [](const TRepStr09& bucket) { return bucket.Label; },
        [](const TRepStr09&) { return QString(); });
}

}  // namespace kairon

/*
 * Builds report 2's timeline and its words. The constructor feeds each log record of the period
 * into the timeline, together with the project above the record's element, then computes the
 * percents. Only after that does it create the vocabulary; the base starts with none. The words
 * walk three lists by their cursors: StringsList pushes the rows, UnionsList the segments of the
 * current row, and LegendList the legend. The row cursor must therefore be placed before any
 * segment word runs.
 */
#include "reports/Report2.h"

#include "base/Durations.h"
#include "model/PrjElement.h"
#include "reports/ReportTexts.h"
#include "reports/Reporter.h"

namespace kairon {

TReport2::TReport2(TReporter& reporter) : TReportData(nullptr), Timeline(reporter.ReportStart, reporter.Interval) {
    reporter.ForEachLogRecord([&] {
        const TLogRec& record = reporter.CurrentRecord();
        // CurrentElement() is dereferenced directly, so each visited record must have an element;
        // a null project is passed on to the timeline.
        Timeline.AddRecord(record.StartTime, record.Duration, reporter.CurrentElement()->GetProject());
    });
    Timeline.SetPercents();
    Words = MakeWords(reporter);
}

std::shared_ptr<TWordList> TReport2::MakeWords(TReporter& reporter) {
    auto words = std::make_shared<TWordList>(QStringLiteral("wl_Report2"));
    words->AddWord("CorrectIt", [this](TInterpreter&) { Timeline.CorrectIt(); });
    words->AddWord("EndReport2", [](TInterpreter& in) { AsReporter(in).EndReport(); });
    words->AddWord("StringsList", [this](TInterpreter& in) { in.PushObject(Timeline.Rows); });
    // CurrentRow throws EListIndexError when the rows' cursor is past their end.
    words->AddWord("UnionsList", [this](TInterpreter& in) { in.PushObject(CurrentRow().Segments); });
    words->AddWord("UnionName", [this, &reporter](TInterpreter&) {
        reporter.TypeModelText(Timeline.NameOf(CurrentSegment().Project));
    });
    words->AddWord("UnionTime", [this](TInterpreter& in) { in.TypeText(DurationText(CurrentSegment().Seconds)); });
    words->AddWord("UnionPercent", [this](TInterpreter& in) { in.TypeText(PercentText(CurrentSegment().Percent)); });
    words->AddWord("UnionColor",
                   [this](TInterpreter& in) { in.TypeText(LegendColorOf(*Legend, CurrentSegment().Project)); });
    words->AddWord("StringMoment", [this, &reporter](TInterpreter& in) {
        in.TypeText(reporter.FormatPeriodStart(CurrentRow().Start));
    });
    words->AddWord("StringSumm", [this](TInterpreter& in) { in.TypeText(DurationText(CurrentRow().Active)); });
    words->AddWord("TotalUse", [this](TInterpreter& in) { in.TypeText(DurationText(Timeline.Total)); });
    words->AddWord("LegendList", [this](TInterpreter& in) { in.PushObject(Legend); });
    words->AddWord("LegName", [this, &reporter](TInterpreter&) {
        reporter.TypeModelText(Timeline.NameOf(Legend->CurrentItem().Project));
    });
    words->AddWord("LegColor", [this](TInterpreter& in) { in.TypeText(Legend->CurrentItem().Color); });
    return words;
}

}  // namespace kairon

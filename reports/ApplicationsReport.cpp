/*
 * Sums log record durations by application and offers the result to report templates as words.
 * TReport5's constructor runs each record the reporter yields through a TApplicationTally. The
 * tally's Add finds or appends one line per application, and its Finish sets percents, ranks and
 * cuts the lines. The lines then move into the shared item list, which the words read through
 * Current(); the words capture the report and the reporter by reference.
 */
#include "reports/ApplicationsReport.h"

#include <algorithm>

#include "base/Durations.h"
#include "base/UserMessages.h"
#include "model/PrjElement.h"
#include "reports/ReportTexts.h"
#include "reports/Reporter.h"
#include "reports/RowPercents.h"

namespace kairon {

namespace {

// Known applications match on the library element alone, whichever entry they come from; the
// unknown element also needs the same executable name, compared with case, so Foo and foo make two
// lines.
bool Matches(const TApplic05& line, const TPrjElement& entry) {
    return line.Key == entry.Element && (!entry.Element->IsUnknown() || line.Name == entry.ExeName);
}

}  // namespace

void TApplicationTally::Add(const TPrjElement& entry, int32_t seconds) {
    Total += seconds;
    auto line = std::find_if(Applications.begin(), Applications.end(),
                             [&entry](const TApplic05& each) { return Matches(each, entry); });
    if (line == Applications.end()) {
        const TElement* key = entry.Element;
        // A new line starts at zero seconds and is named after the library element, not after the
        // entry's own title, or after the executable for the unknown element.
        line = Applications.insert(Applications.end(),
                                   {0, 0, key, key->IsUnknown() ? entry.ExeName : key->GetName()});
    }
    line->Seconds += seconds;
}

void TApplicationTally::Finish(int32_t keep) {
    int64_t reference = 0;
    // The reference is taken before negative sums are set to 0 and starts at 0, so when every sum
    // is 0 or below, all percents come out 0.
    for (const TApplic05& line : Applications) reference = std::max(reference, line.Seconds);
    for (TApplic05& line : Applications) {
        if (line.Seconds < 0) {
            line.Seconds = 0;
            UserMessages().Show(MessageKind::Warning, QStringLiteral("Report05. Attention! error?"),
                                QStringLiteral("sum < 0: this is strange..."));
        }
        line.Percent = SharePercent(line.Seconds, reference);
    }
    // Stable, so lines with equal seconds keep the order of their first record.
    std::stable_sort(Applications.begin(), Applications.end(),
                     [](const TApplic05& a, const TApplic05& b) { return a.Seconds > b.Seconds; });
    // A negative keep keeps nothing, and a keep above the size keeps all.
    Applications.resize(std::min(Applications.size(), static_cast<size_t>(std::max(keep, 0))));
}

TReport5::TReport5(TReporter& reporter) : TReportData(nullptr) {
    TApplicationTally tally;
    reporter.ForEachLogRecord([&] { tally.Add(*reporter.CurrentElement(), reporter.CurrentRecord().Duration); });
    tally.Finish(reporter.ResultVal);
    Total = tally.Total;
    Applications->Items = std::move(tally.Applications);
    Words = MakeWords(reporter);
}

std::shared_ptr<TWordList> TReport5::MakeWords(TReporter& reporter) {
    auto words = std::make_shared<TWordList>();
    words->AddWord("EndReport5", [](TInterpreter& in) { AsReporter(in).EndReport(); });
    words->AddWord("ApplicList", [this](TInterpreter& in) { in.PushObject(Applications); });
    words->AddWord("ApplicName", [this, &reporter](TInterpreter&) { reporter.TypeModelText(Current().Name); });
    words->AddWord("ApplicPercent", [this](TInterpreter& in) { in.TypeText(PercentText(Current().Percent)); });
    words->AddWord("ApplicPercentO", [this](TInterpreter& in) {
        // The rest of 100, so a share of 18 types 82.
        in.TypeText(PercentText(RestPercent(Current().Percent)));
    });
    words->AddWord("ApplicSumm", [this](TInterpreter& in) { in.TypeText(DurationText(Current().Seconds)); });
    words->AddWord("ApplMaxCount",
                   [&reporter](TInterpreter& in) { in.TypeText(QString::number(reporter.ResultVal)); });
    words->AddWord("TotalUse", [this](TInterpreter& in) { in.TypeText(DurationText(Total)); });
    return words;
}

}  // namespace kairon

/*
 * Builds the report data at construction. Every log record's element and duration go to a
 * TProjectAppsBuilder, which is finished with the reporter's ResultVal. The shared result is then
 * exposed to the template through words that read the current project and entry of the lists the
 * template walks.
 */
#include "reports/ProjectAppsReport.h"

#include "base/Durations.h"
#include "base/UserMessages.h"
#include "reports/ReportTexts.h"
#include "reports/Reporter.h"
#include "reports/RowPercents.h"

namespace kairon {

TProjectAppsReport::TProjectAppsReport(TReporter& reporter, const TProjectAppsPolicy& policy) : TReportData(nullptr) {
    TProjectAppsBuilder builder(policy);
    reporter.ForEachLogRecord(
        [&] { builder.Add(reporter.CurrentElement(), reporter.CurrentRecord().Duration); });
    // The data is built once, here; the words only read the finished, cut lists.
    builder.Finish(reporter.ResultVal, UserMessages());
    Total = builder.Total;
    Unions = builder.Unions;
    Words = MakeWords(reporter, policy);
}

std::shared_ptr<TWordList> TProjectAppsReport::MakeWords(TReporter& reporter,
                                                         const TProjectAppsPolicy& policy) {
    auto words = std::make_shared<TWordList>();
    // The end word comes from the policy, so report 4 ends with EndReport4 and report 7 with
    // EndReport.
    words->AddWord(policy.EndWord, [](TInterpreter& in) { AsReporter(in).EndReport(); });
    words->AddWord("UnionsList", [this](TInterpreter& in) { in.PushObject(Unions); });
    // This reads the project the template has fetched from UnionsList, so a project must be
    // current before the entries are walked.
    words->AddWord("ApplicList", [this](TInterpreter& in) { in.PushObject(CurrentUnion().Applics); });
    words->AddWord("UnionName", [this, &reporter](TInterpreter&) {
        reporter.TypeModelText(CurrentUnion().Name);
    });
    words->AddWord("UnionSumm", [this](TInterpreter& in) { in.TypeText(DurationText(CurrentUnion().Total)); });
    words->AddWord("ApplicName", [this, &reporter](TInterpreter&) {
        reporter.TypeModelText(CurrentApplic().Name);
    });
    words->AddWord("ApplicPercent", [this](TInterpreter& in) { in.TypeText(PercentText(CurrentApplic().Percent)); });
    // Types the rest to 100: percent 65 types 35.00.
    words->AddWord("ApplicPercentO", [this](TInterpreter& in) {
        in.TypeText(PercentText(RestPercent(CurrentApplic().Percent)));
    });
    words->AddWord("ApplicSumm", [this](TInterpreter& in) { in.TypeText(DurationText(CurrentApplic().Seconds)); });
    words->AddWord("ApplMaxCount",
                   [&reporter](TInterpreter& in) { in.TypeText(QString::number(reporter.ResultVal)); });
    words->AddWord("TotalUse", [this](TInterpreter& in) { in.TypeText(DurationText(Total)); });
    return words;
}

}  // namespace kairon

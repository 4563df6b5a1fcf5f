#include "reports/LogRecordsReport.h"

#include "base/Durations.h"
#include "model/PrjElement.h"
#include "reports/ReportTexts.h"
#include "reports/Reporter.h"

namespace kairon {

namespace {

TPrjElement* RecordElement(TInterpreter& in) { return AsReporter(in).CurrentElement(); }

// The element's project name, or "nil 1" / "nil 2"; Project is set when there is one.
QString UnionText(TPrjElement* element, TPrjElement*& project) {
    project = nullptr;
    if (!element) return QStringLiteral("nil 1");
    project = element->GetProject();
    return project ? project->GetShowAs() : QStringLiteral("nil 2");
}

void ForEachRec(TInterpreter& in) {
    const auto stream = in.PopObject<TStream>("stream");
    TReleaseAtEnd release(in, stream.get());
    TReplayInput replay(in, stream);
    AsReporter(in).ForEachLogRecord([&in, &stream] {
        stream->Seek(0);
        in.TextParser();
    });
}

std::shared_ptr<TWordList> MakeWords() {
    auto words = std::make_shared<TWordList>(QStringLiteral("wl_Report0"));
    words->AddWord(":ForEachRec", ForEachRec);
    words->AddWord("ItemName", [](TInterpreter& in) {
        TPrjElement* element = RecordElement(in);
        AsReporter(in).TypeModelText(element ? element->GetShowAs() : QStringLiteral("nil"));
    });
    words->AddWord("ItemUnion", [](TInterpreter& in) {
        TPrjElement* project;
        AsReporter(in).TypeModelText(UnionText(RecordElement(in), project));
    });
    words->AddWord("ItemComm", [](TInterpreter&) {});
    words->AddWord("ItemAddDate", [](TInterpreter& in) {
        in.TypeText(ReportDateTimeText(AsReporter(in).CurrentRecord().StartTime));
    });
    words->AddWord("ItemDur", [](TInterpreter& in) {
        in.TypeText(SecondsToStr(AsReporter(in).CurrentRecord().Duration, true));
    });
    words->AddWord("ItemTotalDur", [](TInterpreter& in) {
        in.TypeText(SecondsToStr(AsReporter(in).CurrentRecord().Reserved, true));
    });
    words->AddWord("ItemParent", [](TInterpreter& in) {
        TPrjElement* element = RecordElement(in);
        TPrjElement* project;
        QString text = UnionText(element, project);
        if (project) text += element->GetAncestorPath();
        AsReporter(in).TypeModelText(text);
    });
    words->AddWord("EndReport0", [](TInterpreter& in) { AsReporter(in).EndReport(); });
    return words;
}

}  // namespace

TReport0::TReport0(TReporter&) : TReportData(MakeWords()) {}

}  // namespace kairon

#include "reports/LogRecordsReport.h"

#include <memory>

#include "base/Durations.h"
#include "model/PrjElement.h"
#include "reports/ReportTexts.h"
#include "reports/Reporter.h"

namespace kairon {

namespace {

// The report viewer lays a table of thousands of rows out many times slower
// than the same rows in short tables, and answers only when it is done; the
// template starts a new table where NewTable? says so.
constexpr int kRowsPerTable = 200;

TPrjElement* RecordElement(TInterpreter& in) { return AsReporter(in).CurrentElement(); }

// The element's project name, or "nil 1" / "nil 2"; Project is set when there is one.
QString UnionText(TPrjElement* element, TPrjElement*& project) {
    project = nullptr;
    if (!element) return QStringLiteral("nil 1");
    project = element->GetProject();
    return project ? project->GetShowAs() : QStringLiteral("nil 2");
}

// Typed counts the rows typed so far: before a row, those above it.
void ForEachRec(TInterpreter& in, int& typed) {
    const auto stream = in.PopObject<TStream>("stream");
    TReleaseAtEnd release(in, stream.get());
    TReplayInput replay(in, stream);
    typed = 0;
    AsReporter(in).ForEachLogRecord([&in, &stream, &typed] {
        stream->Seek(0);
        in.TextParser();
        ++typed;
    });
}

std::shared_ptr<TWordList> MakeWords() {
    auto words = std::make_shared<TWordList>(QStringLiteral("wl_Report0"));
    const auto typed = std::make_shared<int>(0);
    words->AddWord(":ForEachRec", [typed](TInterpreter& in) { ForEachRec(in, *typed); });
    // True for the row that begins a block of kRowsPerTable rows, but the first.
    words->AddWord("NewTable?", [typed](TInterpreter& in) {
        in.PushFlag(*typed > 0 && *typed % kRowsPerTable == 0);
    });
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

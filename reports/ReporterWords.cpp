// The words of "wl_Reporter".
#include "base/Clock.h"
#include "reports/RealList.h"
#include "reports/ReplayWords.h"
#include "reports/ReportRegistry.h"
#include "reports/ReportTexts.h"
#include "reports/Reporter.h"

namespace kairon {

namespace {

void CutBy(TInterpreter& in) {
    QByteArray border;
    // The word after CutBy: is the border; the rest of the line is dropped, so capture starts on
    // the next line.
    in.NextWord(border);
    in.DropLine();
    auto stream = std::make_shared<TMemoryStream>();
    in.Adopt(stream);
    // When the border never comes, a message goes into the page, and whatever was captured is
    // still pushed.
    if (!in.CaptureUntil(border, stream)) {
        in.TypeCR();
        in.TypeBytes(border + " - border not found");
        in.TypeCR();
    }
    in.PushObject(stream);
}

void Pad(TInterpreter& in, TPadding padding) {
    const int32_t width = in.PopInteger();
    // The width is popped first, so a template writes the text and then the width, as in 'ab 5
    // left. The padded text replaces the string on top of the stack.
    const auto text = in.TopString();
    *text = PadText(*text, width, padding);
}

void BeginReportWord(TInterpreter& in, int number) {
    const TReportFactory factory = FindReportVocabulary(number);
    // An unregistered number stops the block with a template error; the tests show the page goes
    // on after the block.
    if (!factory) throw ETemplateError(QStringLiteral("Report %1 is not available").arg(number));
    TReporter& reporter = AsReporter(in);
    // BeginReport ends the running report again; that second call finds no data and returns.
    reporter.EndReport();
    reporter.BeginReport(factory(reporter));
}

}  // namespace

void DoListItemWord(TInterpreter& in) {
    const auto list = in.PopObject<TRealList>("list");
    const auto stream = in.PopObject<TStream>("stream");
    // The release guard comes before the early return, so the stream is released whether or not
    // anything is replayed.
    TReleaseAtEnd release(in, stream.get());
    if (list->EOL()) return;
    TReplayInput replay(in, stream);
    // Each replay rewinds the captured text, so it always starts from its first byte.
    stream->Seek(0);
    in.TextParser();
}

void FetchFirstWord(TInterpreter& in) { in.PopObject<TRealList>("list")->First(); }

void FetchNextWord(TInterpreter& in) { in.PopObject<TRealList>("list")->Next(); }

void DoUntilEOLWord(TInterpreter& in) {
    const auto list = in.PopObject<TRealList>("list");
    const auto stream = in.PopObject<TStream>("stream");
    TReleaseAtEnd release(in, stream.get());
    TReplayInput replay(in, stream);
    while (!list->EOL()) {
        const int before = list->Cursor;
        stream->Seek(0);
        in.TextParser();
        // A replay that leaves the cursor where it was would loop forever, so it ends the block
        // instead, as a row without FetchNext does in the tests.
        if (list->Cursor <= before)
            throw ETemplateError(QStringLiteral("The replayed text does not move its list on"));
    }
}

void TReporter::DefineReporterWords() {
    // A backslash drops the rest of the line, which serves as a comment in templates.
    AddWord("\\", [](TInterpreter& in) { in.DropLine(); });
    AddWord("CutBy:", CutBy);
    AddWord("CurDateTime", [](TInterpreter& in) { in.TypeText(ReportDateTimeText(Now())); });
    AddWord("AnalyseAll?", [](TInterpreter& in) { in.PushFlag(!AsReporter(in).UsePeriod); });
    AddWord("ReportStart",
            [](TInterpreter& in) { in.TypeText(ReportDateTimeText(AsReporter(in).ReportStart)); });
    AddWord("ReportEnd", [](TInterpreter& in) { in.TypeText(ReportDateTimeText(AsReporter(in).ReportEnd)); });
    AddWord("DoListItem", DoListItemWord);
    AddWord("FetchFirst", FetchFirstWord);
    AddWord("FetchNext", FetchNextWord);
    AddWord("DoUntilEOL", DoUntilEOLWord);
    AddWord("left", [](TInterpreter& in) { Pad(in, TPadding::Left); });
    AddWord("right", [](TInterpreter& in) { Pad(in, TPadding::Right); });
    AddWord("center", [](TInterpreter& in) { Pad(in, TPadding::Center); });
    // The dot types a popped string through TypeModelText, so user text is escaped in html
    // results.
    AddWord(".", [](TInterpreter& in) { AsReporter(in).TypeModelText(*in.PopString()); });
    // Each of BeginReport0 to BeginReport9 captures its own number and looks up the factory only
    // when run, so a factory registered after construction is still found.
    for (int number = 0; number <= 9; ++number) {
        AddWord("BeginReport" + QByteArray::number(number),
                [number](TInterpreter& in) { BeginReportWord(in, number); });
    }
}

}  // namespace kairon

/*
 * Builds report 8's vocabulary and runs its record loop. The constructor fills "wl_Report08" with
 * words that read the reporter's current log record and element, plus copies of the reporter's
 * column words. The item words push strings instead of typing them, so left, right, center and "."
 * can format them. :ForEachRec pops the captured template text as a stream and replays it once per
 * log record, adding to Count and TotalSeconds after each round.
 */
#include "reports/RecordListingReport.h"

#include "base/Durations.h"
#include "model/PrjElement.h"
#include "reports/IntegerLiteral.h"
#include "reports/ReportTexts.h"
#include "reports/Reporter.h"

namespace kairon {

namespace {

// A word no vocabulary knows: an integer literal pushes its value, anything
// else is the unknown word it is.
void PushLiteral(TInterpreter& in) {
    const auto text = in.PopString();
    if (const auto value = IntegerLiteralValue(*text)) {
        in.PushInteger(*value);
    } else {
        in.WordNotFound(text->toUtf8());
    }
}

// Puts the data stack back to the depth it had, whatever the replays left.
class TRestoreDepth {
public:
    // Takes the depth when constructed and restores it when destroyed, so even an exception from a
    // replay drops whatever the round pushed; copying is deleted so the reset happens once.
    explicit TRestoreDepth(TInterpreter& interpreter) : interpreter_(interpreter), depth_(interpreter.Depth()) {}
    ~TRestoreDepth() { interpreter_.SetDepth(depth_); }
    TRestoreDepth(const TRestoreDepth&) = delete;
    TRestoreDepth& operator=(const TRestoreDepth&) = delete;

private:
    TInterpreter& interpreter_;
    int depth_;
};

// Defines Name in Words with the routine the reporter's word of that name runs.
void ReuseReporterWord(TWordList& words, const TReporter& reporter, const QByteArray& name) {
    // Requires that the reporter's vocabulary defines Name, since the found word is dereferenced
    // directly; the four names passed below are used this way.
    words.AddWord(name, reporter.ReporterVocabulary()->FindWord(name)->Routine);
}

// A null element, such as the missing project above an entry, shows as "nil".
QString ElementText(const TPrjElement* element) {
    return element ? element->GetShowAs() : QStringLiteral("nil");
}

}  // namespace

TReport8::TReport8(TReporter& reporter)
    : TReportData(std::make_shared<TWordList>(QStringLiteral("wl_Report08"))) {
    TWordList& words = *Words;
    // Registered as "_NOTFOUND", so numbers work as words only while this vocabulary is plugged
    // in.
    words.AddWord("_NOTFOUND", PushLiteral);
    words.AddWord("IsComment", [](TInterpreter& in) { in.PushFlag(false); });
    words.AddWord(":ForEachRec", [this](TInterpreter& in) { ForEachRec(in); });
    words.AddWord("$ItemNum",
                  [&reporter](TInterpreter& in) { in.PushString(QString::number(reporter.RecordIndex())); });
    words.AddWord("$ItemName",
                  [&reporter](TInterpreter& in) { in.PushString(ElementText(reporter.CurrentElement())); });
    words.AddWord("$ItemUnion", [&reporter](TInterpreter& in) {
        const TPrjElement* element = reporter.CurrentElement();
        in.PushString(ElementText(element ? element->GetProject() : nullptr));
    });
    // Pushes nothing, so "$ItemComment IsComment" leaves only IsComment's false flag.
    words.AddWord("$ItemComment", [](TInterpreter&) {});
    words.AddWord("$ItemAddDate", [&reporter](TInterpreter& in) {
        in.PushString(ReportDateTimeText(reporter.CurrentRecord().StartTime));
    });
    words.AddWord("$ItemDur",
                  [&reporter](TInterpreter& in) { in.PushString(DurationText(reporter.CurrentRecord().Duration)); });
    words.AddWord("$ItemTotalDur",
                  [&reporter](TInterpreter& in) { in.PushString(DurationText(reporter.CurrentRecord().Reserved)); });
    words.AddWord("$Count", [this](TInterpreter& in) { in.PushString(QString::number(Count)); });
    words.AddWord("$Total", [this](TInterpreter& in) { in.PushString(DurationText(TotalSeconds)); });
    for (const char* name : {"left", "right", "center", "."}) ReuseReporterWord(words, reporter, name);
    words.AddWord("EndReport", [](TInterpreter& in) { AsReporter(in).EndReport(); });
}

void TReport8::ForEachRec(TInterpreter& in) {
    TReporter& reporter = AsReporter(in);
    const auto stream = in.PopObject<TStream>("stream");
    // Undone in reverse order, on every way out: the depth, the input, the stream.
    TReleaseAtEnd release(in, stream.get());
    TReplayInput replay(in, stream);
    TRestoreDepth depth(in);
    // Count and TotalSeconds grow after the round's replay, so $Count and $Total inside the text
    // show the records before the current one: records of 60, 120 and 30 seconds print 0 0:00:00,
    // 1 0:01:00, 2 0:03:00, and 3 0:03:30 afterwards.
    reporter.ForEachLogRecord([&] {
        const int32_t duration = reporter.CurrentRecord().Duration;
        // Rewinds the captured text so each record replays it from its start.
        stream->Seek(0);
        in.TextParser();
        ++Count;
        TotalSeconds += duration;
    });
}

}  // namespace kairon

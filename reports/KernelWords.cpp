// The words of "wl_kernel": stack, conditionals and diagnostics.
#include "reports/Interpreter.h"

namespace kairon {

namespace {

// Types the vocabulary's names from the last entry to the first, each padded with spaces to a
// multiple of 10 columns.
void TypeWords(TInterpreter& in, const TWordList& vocabulary) {
    in.TypeText(QStringLiteral("<----- "));
    in.TypeVocabularyName(vocabulary);
    in.TypeText(QStringLiteral(" ----->"));
    in.TypeCR();
    int column = 0;
    for (int i = vocabulary.Count() - 1; i >= 0; --i, ++column) {
        // Column starts at 0, so the breaks come before columns 3, 7, 11 and so on.
        if ((column + 1) % 4 == 0) in.TypeCR();  // rows of 3, then of 4
        const QByteArray& name = vocabulary.NameAt(i);
        // A 4-byte name gets 6 spaces. A 10-byte name gets a full 10, because the padding is never
        // zero.
        in.TypeBytes(name + QByteArray(10 - name.size() % 10, ' '));
    }
    in.TypeCR();
}

}  // namespace

void TInterpreter::DefineKernelWords() {
    AddWord("DUP", [](TInterpreter& in) { in.Push(in.Top()); });
    AddWord("FREE", [](TInterpreter& in) {
        const auto object = in.PopAnyObject();
        // The object is taken off the stack before Release, so the stack no longer holds it
        // whatever Release does.
        in.Release(object.get());
    });
    AddWord("DROP", [](TInterpreter& in) { in.Drop(); });
    AddWord("2DROP", [](TInterpreter& in) {
        // The depth is checked first, so a one-cell stack is left untouched rather than half
        // dropped.
        if (in.Depth() < 2) throw EListIndexError(QStringLiteral("Stack underflow"));
        in.Drop();
        in.Drop();
    });
    AddWord("SWAP", [](TInterpreter& in) {
        if (in.Depth() < 2) throw EListIndexError(QStringLiteral("Stack underflow"));
        TCell top = in.Pop();
        TCell second = in.Pop();
        in.Push(std::move(top));
        in.Push(std::move(second));
    });
    AddWord("OVER", [](TInterpreter& in) {
        if (in.Depth() < 2) throw EListIndexError(QStringLiteral("Stack underflow"));
        // Turns a b into a b a: the top comes off, the second is copied, then both go back with
        // the copy on top.
        TCell top = in.Pop();
        TCell second = in.Top();
        in.Push(std::move(top));
        in.Push(std::move(second));
    });
    AddWord("[IF]", [](TInterpreter& in) {
        // A zero flag calls SkipConditional, and a nonzero one lets the following words run.
        // [THEN] itself does nothing.
        if (in.PopInteger() == 0) in.SkipConditional();
    });
    AddWord("[ELSE]", [](TInterpreter& in) { in.SkipConditional(); });
    AddWord("[THEN]", [](TInterpreter&) {});
    AddWord("SPACE", [](TInterpreter& in) { in.TypeBytes(" "); });
    AddWord("VOC-NAME", [](TInterpreter& in) {
        in.TypeVocabularyName(*in.PopObject<TWordList>("vocabulary"));
    });
    AddWord("ORDER", [](TInterpreter& in) {
        in.TypeText(QStringLiteral("Context: "));
        const auto order = in.SearchOrder();
        // The search order is walked from its last entry to its first.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            in.TypeVocabularyName(**it);
            in.TypeBytes(" ");
        }
        in.TypeCR();
        in.TypeText(QStringLiteral("Current: "));
        // With no current vocabulary, the label is followed by the line break alone.
        if (in.Current) in.TypeVocabularyName(*in.Current);
        in.TypeCR();
    });
    AddWord("WORDS", [](TInterpreter& in) {
        const auto order = in.SearchOrder();
        for (auto it = order.rbegin(); it != order.rend(); ++it) TypeWords(in, **it);
    });
    AddWord("CR", [](TInterpreter& in) { in.TypeCR(); });
    AddWord(".(", [](TInterpreter& in) {
        QByteArray text;
        // Takes the rest of the input up to ")" as the text to type.
        in.SplitLine(")", text);
        in.TypeBytes(text);
    });
}

}  // namespace kairon

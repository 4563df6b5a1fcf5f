/*
 * Runs templates. TextParser reads the input line by line and copies text outside braces to the
 * output. It passes each block's code through Evaluate to Interpret, which looks words up through
 * the search order, newest vocabulary first, and runs them. Words share the data stack, the
 * current Line and the output. Nested sources are saved on a separate control stack and restored
 * by PopSaved, and objects a template makes live in the arena until they are released or
 * ClearRunState runs. Evaluate puts Line back and TextParser takes its vocabulary out again
 * through guards, also when a word throws.
 */
#include "reports/Interpreter.h"

#include <algorithm>

namespace kairon {

TInterpreter::TInterpreter()
    : kernel_(std::make_shared<TWordList>(QStringLiteral("wl_kernel"))),
      textParserWords_(std::make_shared<TWordList>(QStringLiteral("wl_TextParser"))) {
    // The "}" word is reached when a word has pulled further template lines into the line being
    // interpreted, as SkipConditional does: in "{ FALSE [IF] }" the skip reads on to "{ [THEN] }"
    // and leaves " }" to Interpret. Its template error then ends the block through TextParser's
    // catch.
    textParserWords_->AddWord("}", [](TInterpreter&) { throw ETemplateError(QString()); });
    // Only and Definitions make the kernel both the whole search order and Current before any
    // kernel word is defined, since AddWord writes into Current.
    Only();
    Definitions();
    DefineKernelWords();
}

TInterpreter::~TInterpreter() = default;

void TInterpreter::Only() {
    searchOrder_.clear();
    searchOrder_.push_back(kernel_);
}

void TInterpreter::Also(const std::shared_ptr<TWordList>& vocabulary) { searchOrder_.push_back(vocabulary); }

void TInterpreter::Previous() {
    // An empty search order stays empty.
    if (!searchOrder_.empty()) searchOrder_.pop_back();
}

void TInterpreter::Definitions() { Current = TopVocabulary(); }

std::shared_ptr<TWordList> TInterpreter::TopVocabulary() const {
    return searchOrder_.empty() ? nullptr : searchOrder_.back();
}

void TInterpreter::RemoveVocabulary(const TWordList* vocabulary) {
    // The newest occurrence goes: nested parsers plug in lists of their own.
    for (auto it = searchOrder_.rbegin(); it != searchOrder_.rend(); ++it) {
        if (it->get() == vocabulary) {
            // std::next(it).base() turns the reverse iterator into a forward one at the same
            // element; it.base() alone would point one past it.
            searchOrder_.erase(std::next(it).base());
            break;
        }
    }
    if (Current.get() == vocabulary) Current = kernel_;
}

void TInterpreter::AddWord(const QByteArray& name, TWordRoutine routine) {
    Current->AddWord(name, std::move(routine));
}

// Vocabularies are searched from the back of searchOrder_, so the one added last by Also wins.
// Each list's own FindWord decides among equal names inside it.
const TArticle* TInterpreter::FindWord(const QByteArray& name) const {
    for (auto it = searchOrder_.rbegin(); it != searchOrder_.rend(); ++it) {
        if (const TArticle* article = (*it)->FindWord(name)) return article;
    }
    return nullptr;
}

TCell TInterpreter::Pop() {
    if (stack_.empty()) throw EListIndexError(QStringLiteral("Stack underflow"));
    TCell cell = std::move(stack_.back());
    stack_.pop_back();
    return cell;
}

const TCell& TInterpreter::Top() const {
    if (stack_.empty()) throw EListIndexError(QStringLiteral("Stack underflow"));
    return stack_.back();
}

// Negative depths count as 0. A depth above the current one leaves the stack unchanged, since this
// only pops.
void TInterpreter::SetDepth(int depth) {
    while (Depth() > std::max(depth, 0)) stack_.pop_back();
}

int32_t TInterpreter::PopInteger() {
    // The kind is checked on Top before popping, so a cell of the wrong kind is left on the stack.
    if (Top().Kind != TCellKind::Integer) throw EConvertError(QStringLiteral("Not an integer"));
    return Pop().Value;
}

std::shared_ptr<QString> TInterpreter::PopString() {
    auto text = TopString();
    Pop();
    return text;
}

std::shared_ptr<QString> TInterpreter::TopString() const {
    if (Top().Kind != TCellKind::String) throw EConvertError(QStringLiteral("Not a string"));
    return Top().Text;
}

std::shared_ptr<TCellObject> TInterpreter::PopAnyObject() {
    if (Top().Kind != TCellKind::Object) throw EConvertError(QStringLiteral("Not an object"));
    // Object cells are locked here, so a cell can outlive the object it names. The cell is already
    // popped when a freed object is reported.
    auto object = Pop().Object.lock();
    if (!object) throw ETemplateError(QStringLiteral("Object already freed"));
    return object;
}

// Removes the first arena entry for Object, dropping the run's reference to it. A second Release
// of the same object throws, because the entry is gone.
void TInterpreter::Release(const TCellObject* object) {
    auto it = std::find_if(arena_.begin(), arena_.end(),
                           [object](const auto& owned) { return owned.get() == object; });
    if (it == arena_.end()) throw ETemplateError(QStringLiteral("Object not owned by the template"));
    arena_.erase(it);
}

// Removes every arena entry for Object and does nothing when there is none, so TReleaseAtEnd may
// run after the template freed the object itself.
void TInterpreter::ReleaseIfOwned(const TCellObject* object) {
    std::erase_if(arena_, [object](const auto& owned) { return owned.get() == object; });
}

// Setting an output also enables typing. Until the first SetOutput, TypeText and TypeBytes write
// nothing.
void TInterpreter::SetOutput(const std::shared_ptr<TStream>& stream) {
    output_ = stream;
    outputEnabled_ = true;
}

void TInterpreter::PushInput() {
    // Saves the input stream, its read position and the rest of Line, so the outer line resumes
    // where it stopped after a replay.
    control_.push_back({true, input_, input_ ? input_->Position() : 0, Line});
}

void TInterpreter::PopInput() { PopSaved(true); }

void TInterpreter::PushOutput() {
    control_.push_back({false, output_, output_ ? output_->Position() : 0, {}});
}

void TInterpreter::PopOutput() { PopSaved(false); }

void TInterpreter::PopSaved(bool isInput) {
    // Only this class and the replay guards push and pop saved sources, in
    // pairs, so the top is always the matching one.
    if (control_.empty() || control_.back().isInput != isInput) return;
    SavedSource saved = std::move(control_.back());
    control_.pop_back();
    // Seeking back puts the restored stream at its saved position, even when the nested source
    // moved the same stream object.
    if (saved.stream) saved.stream->Seek(saved.position);
    if (isInput) {
        input_ = std::move(saved.stream);
        Line = std::move(saved.line);
    } else {
        output_ = std::move(saved.stream);
    }
}

bool TInterpreter::ReadLine(TStream& stream, QByteArray& line) {
    line = stream.ReadUntilLineEnd();
    char byte;
    // At the end of the stream, a last line without a line end still counts, but an empty rest
    // means there is no line.
    if (!stream.ReadByte(byte)) return !line.isEmpty();
    if (byte == '\r') {
        // CR LF or a lone CR; the byte after a lone CR belongs to the next line.
        const int64_t afterCR = stream.Position();
        // Example: "c\r\rd" gives "c", then "", then "d", because each lone CR is followed by a
        // seek back to keep the next byte.
        if (stream.ReadByte(byte) && byte != '\n') stream.Seek(afterCR);
    }
    return true;
}

// Without an input, NextLine reports the end.
bool TInterpreter::NextLine() { return input_ && ReadLine(*input_, Line); }

void TInterpreter::TypeText(const QString& text) {
    if (outputEnabled_ && output_) output_->Write(text.toUtf8());
}

void TInterpreter::TypeBytes(const QByteArray& bytes) {
    if (outputEnabled_ && output_ && !bytes.isEmpty()) output_->Write(bytes);
}

void TInterpreter::TypeCR() { TypeBytes(QByteArrayLiteral("\r\n")); }

bool TInterpreter::SplitLine(const QByteArray& delimiter, QByteArray& before) {
    // An empty delimiter counts as not found. Without a match the whole Line goes to Before and
    // Line is left empty. With a match, Line keeps what follows the delimiter: "a{b" split at "{"
    // gives "a" and leaves "b".
    const qsizetype at = delimiter.isEmpty() ? -1 : Line.indexOf(delimiter);
    if (at < 0) {
        before = std::move(Line);
        Line.clear();
        return false;
    }
    before = Line.left(at);
    Line.remove(0, at + delimiter.size());
    return true;
}

void TInterpreter::SkipBlanks() {
    qsizetype count = 0;
    while (count < Line.size() - 1 && static_cast<unsigned char>(Line[count]) <= 0x20) ++count;
    if (count > 0) Line.remove(0, count);
}

bool TInterpreter::NextWord(QByteArray& word) {
    SkipBlanks();
    // Only a space ends a word, so a tab between two words joins them into one.
    SplitLine(QByteArrayLiteral(" "), word);
    return !word.isEmpty();
}

void TInterpreter::Interpret() {
    QByteArray word;
    // An unknown word goes to a _NOTFOUND word as a string when one is found. Otherwise
    // WordNotFound ends the input, and Interpret returns without the rest of Line.
    while (NextWord(word)) {
        if (const TArticle* article = FindWord(word)) {
            article->Execute(*this);
        } else if (const TArticle* notFound = FindWord(QByteArrayLiteral("_NOTFOUND"))) {
            PushString(QString::fromUtf8(word));
            notFound->Execute(*this);
        } else {
            WordNotFound(word);
            return;
        }
    }
}

void TInterpreter::Evaluate(const QByteArray& text) {
    // Runs Text as the current line. The guard puts the outer Line back even when a word throws,
    // so a block's code cannot consume the template text that follows the block.
    struct RestoreLine {
        TInterpreter& self;
        QByteArray saved;
        ~RestoreLine() { self.Line = std::move(saved); }
    } restore{*this, std::move(Line)};
    Line = text;
    Interpret();
}

void TInterpreter::WordNotFound(const QByteArray& word) {
    TypeCR();
    TypeBytes(word + " -word not found.");
    TypeBytes(" Use WORDS to print the recognized words.");
    TypeCR();
    // Reads and drops every remaining input line. Because Evaluate's guard restores the outer
    // Line, the rest of the current template line is still copied.
    while (NextLine()) {
    }
    DropLine();
}

void TInterpreter::TextParser() {
    // The depth is checked before the vocabulary is plugged in, so a refused parser leaves the
    // search order untouched.
    if (textParserNesting_ >= kMaxTextParserNesting) throw ETemplateTooDeep(kMaxTextParserNesting);
    // Each parser, replays included, plugs the vocabulary in and out again.
    Also(textParserWords_);
    ++textParserNesting_;
    struct Unplug {
        TInterpreter& self;
        const TWordList* list;
        ~Unplug() {
            --self.textParserNesting_;
            self.RemoveVocabulary(list);
        }
    } unplug{*this, textParserWords_.get()};

    QByteArray before;
    while (NextLine()) {
        while (SplitLine(QByteArrayLiteral("{"), before)) {
            TypeBytes(before);
            try {
                for (;;) {
                    if (Line.isEmpty() && !NextLine()) return;  // a block open at the end
                    QByteArray code;
                    // A block may go on over several lines. Each piece up to "}" or the line end
                    // is evaluated on its own, so no word spans a line break inside a block.
                    const bool closed = SplitLine(QByteArrayLiteral("}"), code);
                    Evaluate(code);
                    if (closed) break;
                }
            } catch (const ETemplateError&) {
                // The block ends here; the template goes on behind it.
            }
        }
        // What is left after the last "{" on the line is copied, followed by CR LF whatever line
        // end the input used.
        TypeBytes(before);
        TypeCR();
    }
}

// Writes template text into Stream up to Border: first the rest of Line, then further lines, each
// followed by CR LF. The part before Border ends without one, and the text after Border stays in
// Line. The guard restores the outer output on every return. False means the input ended without
// Border.
bool TInterpreter::CaptureUntil(const QByteArray& border, const std::shared_ptr<TStream>& stream) {
    PushOutput();
    struct Restore {
        TInterpreter& self;
        ~Restore() { self.PopOutput(); }
    } restore{*this};
    SetOutput(stream);
    QByteArray before;
    if (SplitLine(border, before)) {
        TypeBytes(before);
        return true;
    }
    // An empty rest of Line adds no empty line to the capture.
    if (!before.isEmpty()) {
        TypeBytes(before);
        TypeCR();
    }
    while (NextLine()) {
        if (SplitLine(border, before)) {
            TypeBytes(before);
            return true;
        }
        TypeBytes(before);
        TypeCR();
    }
    return false;
}

void TInterpreter::SkipConditional() {
    // Depth starts at 1 for the [IF] already read. Words are read across template lines, so text
    // lines inside the skipped part are scanned as well. The end of the input ends the skip
    // without an error.
    int depth = 1;
    QByteArray word;
    for (;;) {
        if (NextWord(word)) {
            if (word == "[IF]") {
                ++depth;
            } else if (word == "[ELSE]") {
                if (depth == 1) depth = 0;
            } else if (word == "[THEN]") {
                --depth;
            }
            if (depth == 0) return;
        } else if (!NextLine()) {
            return;
        }
    }
}

void TInterpreter::TypeVocabularyName(const TWordList& vocabulary) {
    TypeText(vocabulary.Name + u'(' + QString::number(vocabulary.Serial()) + u')');
}

void TInterpreter::ClearRunState() {
    // Clearing the arena drops the run's reference to every adopted object; the cells naming them
    // go with the stack.
    stack_.clear();
    control_.clear();
    arena_.clear();
}

}  // namespace kairon

#pragma once
// The template interpreter: text outside "{...}" is copied to the output
// line by line, text inside is code, blank-separated words looked up in the
// vocabularies of the search order (the top one first) and executed.
//
// Words take their operands from the data stack and write to the output.
// Saved input and output sources live on a control stack of their own, so a
// template that drops too many cells cannot eat them. An error of the
// ETemplateError family raised while a block runs ends that block only.
// Replays nest through TextParser, to a bounded depth.
//
// Template lines end at CR LF, a lone LF or a lone CR; no byte after a line
// end is dropped and lines have no length limit.
#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include "reports/Cells.h"
#include "reports/Streams.h"
#include "reports/TemplateErrors.h"
#include "reports/WordList.h"

namespace kairon {

class TInterpreter {
public:
    TInterpreter();
    virtual ~TInterpreter();
    TInterpreter(const TInterpreter&) = delete;
    TInterpreter& operator=(const TInterpreter&) = delete;

    // Search order.
    void Only();
    void Also(const std::shared_ptr<TWordList>& vocabulary);
    void Previous();
    void Definitions();
    std::shared_ptr<TWordList> TopVocabulary() const;
    // Takes the vocabulary out of the search order; Current falls back to
    // the kernel when it was Current.
    void RemoveVocabulary(const TWordList* vocabulary);
    const std::shared_ptr<TWordList>& Kernel() const { return kernel_; }
    const std::vector<std::shared_ptr<TWordList>>& SearchOrder() const { return searchOrder_; }
    std::shared_ptr<TWordList> Current;

    void AddWord(const QByteArray& name, TWordRoutine routine);
    const TArticle* FindWord(const QByteArray& name) const;

    // Data stack. Too few cells raise EListIndexError, a cell of the wrong
    // kind EConvertError, a freed object ETemplateError.
    void Push(TCell cell) { stack_.push_back(std::move(cell)); }
    TCell Pop();
    const TCell& Top() const;
    void Drop() { Pop(); }
    int Depth() const { return static_cast<int>(stack_.size()); }
    void SetDepth(int depth);
    void PushInteger(int32_t value) { Push(TCell::Integer(value)); }
    void PushFlag(bool value) { PushInteger(value ? -1 : 0); }
    int32_t PopInteger();
    void PushString(const QString& text) { Push(TCell::String(text)); }
    std::shared_ptr<QString> PopString();
    std::shared_ptr<QString> TopString() const;
    void PushObject(const std::shared_ptr<TCellObject>& object) { Push(TCell::ObjectRef(object)); }
    std::shared_ptr<TCellObject> PopAnyObject();
    template <typename T>
    std::shared_ptr<T> PopObject(const char* kindName) {
        auto object = std::dynamic_pointer_cast<T>(PopAnyObject());
        if (!object) throw EConvertError(QStringLiteral("Not a %1").arg(QLatin1String(kindName)));
        return object;
    }

    // Objects the template makes (captured text) belong to the run: they
    // live until a word frees them or the run ends.
    void Adopt(const std::shared_ptr<TCellObject>& object) { arena_.push_back(object); }
    // Frees an object of the run; ETemplateError when the run holds no such
    // object (already freed, or owned by someone else).
    void Release(const TCellObject* object);
    // Release, when the run still holds the object.
    void ReleaseIfOwned(const TCellObject* object);

    // Input and output.
    void SetInput(const std::shared_ptr<TStream>& stream) { input_ = stream; }
    void SetOutput(const std::shared_ptr<TStream>& stream);
    const std::shared_ptr<TStream>& Input() const { return input_; }
    bool OutputEnabled() const { return outputEnabled_; }
    void PushInput();
    void PopInput();
    void PushOutput();
    void PopOutput();
    // One line without its line end; false at the end of the stream.
    static bool ReadLine(TStream& stream, QByteArray& line);
    bool NextLine();
    // Writes Text as UTF-8.
    void TypeText(const QString& text);
    void TypeBytes(const QByteArray& bytes);
    void TypeCR();

    // Scanning the current line.
    QByteArray Line;
    bool SplitLine(const QByteArray& delimiter, QByteArray& before);
    void SkipBlanks();
    bool NextWord(QByteArray& word);
    void DropLine() { Line.clear(); }

    void Interpret();
    void Evaluate(const QByteArray& text);
    // Raises ETemplateTooDeep when it would run nested deeper than
    // kMaxTextParserNesting.
    void TextParser();
    static constexpr int kMaxTextParserNesting = 64;
    bool CaptureUntil(const QByteArray& border, const std::shared_ptr<TStream>& stream);
    void WordNotFound(const QByteArray& word);
    // Skips words and template lines up to the matching [THEN], or to an
    // [ELSE] at the same level. Only the exact upper-case forms count.
    void SkipConditional();

    // Types "Name(serial)".
    void TypeVocabularyName(const TWordList& vocabulary);

protected:
    // Releases every cell, saved source and object of the run.
    void ClearRunState();

private:
    void DefineKernelWords();

    struct SavedSource {
        bool isInput;
        std::shared_ptr<TStream> stream;
        int64_t position;
        QByteArray line;
    };
    void PopSaved(bool isInput);

    std::shared_ptr<TWordList> kernel_;
    std::shared_ptr<TWordList> textParserWords_;  // "}", which ends a block
    std::vector<std::shared_ptr<TWordList>> searchOrder_;
    std::vector<TCell> stack_;
    std::vector<SavedSource> control_;
    std::vector<std::shared_ptr<TCellObject>> arena_;
    std::shared_ptr<TStream> input_;
    std::shared_ptr<TStream> output_;
    bool outputEnabled_ = false;
    int textParserNesting_ = 0;
};

}  // namespace kairon

namespace kairon {

// Frees an object of the run when it goes out of scope, unless the
// template freed it already.
class TReleaseAtEnd {
public:
    TReleaseAtEnd(TInterpreter& interpreter, const TCellObject* object)
        : interpreter_(interpreter), object_(object) {}
    ~TReleaseAtEnd() { interpreter_.ReleaseIfOwned(object_); }
    TReleaseAtEnd(const TReleaseAtEnd&) = delete;
    TReleaseAtEnd& operator=(const TReleaseAtEnd&) = delete;

private:
    TInterpreter& interpreter_;
    const TCellObject* object_;
};

// Makes Stream the input, rewound, while it lives; the outer input and line
// come back in every case.
class TReplayInput {
public:
    TReplayInput(TInterpreter& interpreter, const std::shared_ptr<TStream>& stream)
        : interpreter_(interpreter) {
        interpreter_.PushInput();
        interpreter_.SetInput(stream);
    }
    ~TReplayInput() { interpreter_.PopInput(); }
    TReplayInput(const TReplayInput&) = delete;
    TReplayInput& operator=(const TReplayInput&) = delete;

private:
    TInterpreter& interpreter_;
};

}  // namespace kairon

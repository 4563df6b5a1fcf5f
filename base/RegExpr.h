#pragma once
// Regular expressions over window captions (PCRE2, UTF mode, case-sensitive).
//
// Captions are outside input: any program or web page chooses its title. A
// match therefore runs under a match limit and a depth limit, and a search
// that reaches one counts as no match instead of freezing the caller.
//
// Compile once, match many times. One object must not be used by two threads
// at once (it keeps the result of the last match).
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace kairon {

// A pattern that does not compile, or a match that failed for another reason
// than a limit.
class ERegExpr : public std::runtime_error {
public:
    ERegExpr(const QString& message, int offset);
    // Position in the pattern (in UTF-8 bytes) where compiling failed; -1 for
    // match errors.
    int Offset() const { return offset_; }

private:
    int offset_;
};

class TRegExpr {
public:
    // Work limits of one match; reaching one gives "no match".
    static constexpr uint32_t kMatchLimit = 1'000'000;
    static constexpr uint32_t kDepthLimit = 10'000;

    // Throws ERegExpr with PCRE2's message and offset on a syntax error.
    explicit TRegExpr(const QString& pattern);
    ~TRegExpr();
    TRegExpr(TRegExpr&&) noexcept;
    TRegExpr& operator=(TRegExpr&&) noexcept;

    // Searches the whole of Subject for a match that starts anywhere.
    bool Exec(const QString& subject);
    // The text of a group of the last successful match (0 is the whole
    // match). Empty for an unset group, a group the pattern does not have,
    // and when the last Exec found nothing.
    QString Match(int group) const;
    // Number of capturing groups of the pattern, named ones included.
    int CaptureCount() const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
    QByteArray subject_;  // UTF-8 bytes of the last subject
    bool matched_ = false;
};

}  // namespace kairon

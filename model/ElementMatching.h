#pragma once
// Which entry of the project tree the detected application belongs to: the
// caption rules of the entries, tested against the windows of the
// application's process, and the scoring of TProject::FindBestElement.
//
// Caption expressions are the user's own and run over captions that any
// program chooses, so they run under the limits of TRegExpr: a search that
// reaches a limit is no match.
#include <QString>

#include <cstdint>
#include <unordered_map>

#include "base/RegExpr.h"
#include "platform/WindowSystem.h"

namespace kairon {

class TPrjElement;
class TProject;

// Whether Expression matches anywhere in the caption of a top-level window
// of process Pid. An Expression that is blank once trimmed is false without
// being compiled; otherwise it is used untrimmed. A syntax error raises
// ERegExpr; an error while matching ends the search with false.
bool RegexMatchesProcessWindows(IWindowSystem& windows, uint32_t pid, const QString& expression);

// Whether Expression may be stored as a caption rule: blank once trimmed
// (never matches), or compiling under the rules of the matcher. Nothing is
// matched, so the check runs no user expression over any window.
bool ValidateCaptionExpression(const QString& expression);

// The caption test of entries with a ByCaption rule, for the matching
// passes of one tracker. Each entry's expression is compiled once and
// compiled again only when its text changed. Interface thread only.
class TCaptionRuleMatcher {
public:
    explicit TCaptionRuleMatcher(IWindowSystem& windows) : windows_(windows) {}

    // RegexMatchesProcessWindows for the Regexp of Node's rules.
    bool Matches(const TPrjElement& node, uint32_t pid);
    // Drops the expressions of entries that Project no longer holds.
    void ForgetMissing(const TProject& project);

private:
    struct Compiled {
        QString Text;
        TRegExpr Expression;
    };

    IWindowSystem& windows_;
    std::unordered_map<const TPrjElement*, Compiled> compiled_;
};

}  // namespace kairon

/*
 * Picks the project-tree entry that a detected application belongs to, and tests caption
 * expressions against the window captions of one process. FindBestElement walks the entries once,
 * drops those that fail the library element, project, executable, workspace or caption checks, and
 * scores the rest, keeping the first highest score above zero. Caption tests go through
 * TCaptionRuleMatcher, which caches one compiled expression per entry address. At the end of each
 * pass, the matcher drops cached expressions whose entries the project no longer holds.
 */
#include "model/ElementMatching.h"

#include "model/Project.h"
#include "base/SystemHelpers.h"

namespace kairon {

namespace {

bool IsBlank(const QString& expression) { return expression.trimmed().isEmpty(); }

// Only errors raised while matching are caught here, so a caption that cannot be searched counts
// as no match. A syntax error is raised earlier, when the caller compiles the expression, and
// reaches the caller.
bool AnyCaptionMatches(TRegExpr& expression, IWindowSystem& windows, uint32_t pid) {
    TProcessWindows processWindows(windows);
    try {
        for (const TProcessWindows::Line& line : processWindows.Enumerate(pid))
            if (expression.Exec(line.Caption)) return true;
    } catch (const ERegExpr&) {
        // A failed search ends the test without a match.
    }
    return false;
}

}  // namespace

bool RegexMatchesProcessWindows(IWindowSystem& windows, uint32_t pid, const QString& expression) {
    if (IsBlank(expression)) return false;
    TRegExpr compiled(expression);
    return AnyCaptionMatches(compiled, windows, pid);
}

bool ValidateCaptionExpression(const QString& expression) {
    // A blank expression is accepted because matching treats it as "never matches" and never
    // compiles it. Any other text must compile, including leading or trailing blanks.
    if (IsBlank(expression)) return true;
    try {
        TRegExpr compiled(expression);
    } catch (const ERegExpr&) {
        return false;
    }
    return true;
}

bool TCaptionRuleMatcher::Matches(const TPrjElement& node, uint32_t pid) {
    const QString& text = node.Rules.Regexp;
    if (IsBlank(text)) return false;
    auto found = compiled_.find(&node);
    // The cached expression is reused only while the entry's text is unchanged. An edited Regexp
    // is compiled again on the next pass.
    if (found == compiled_.end() || found->second.Text != text) {
        TRegExpr expression(text);  // a syntax error raises here, at every use
        // The entry is stored only after a successful compile, so an expression that fails to
        // compile is tried and raises again on every pass.
        found = compiled_.insert_or_assign(&node, Compiled{text, std::move(expression)}).first;
    }
    return AnyCaptionMatches(found->second.Expression, windows_, pid);
}

void TCaptionRuleMatcher::ForgetMissing(const TProject& project) {
    // The cache is keyed by entry address, so this keeps it to entries that are still in the tree.
    std::erase_if(compiled_,
                  [&project](const auto& entry) { return !project.Contains(entry.first); });
}

TPrjElement* TProject::FindBestElement(const TElement* libElement, const QString& subText,
                                       const QString& exeName, uint32_t pid, bool vexoMode,
                                       TCaptionRuleMatcher& captionRules) {
    TPrjElement* result = nullptr;
    int best = -1;
    // Looking up the current or default project may add the default project;
    // the entries of the pass are those present when it began.
    const size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        TPrjElement* e = elements_[i].get();
        // Every entry visited gets the pid, including those the checks below skip.
        e->Pid = static_cast<int32_t>(pid);
        if (libElement == nullptr || e->Element != libElement) continue;
        const TPrjElement* project = e->GetProject();
        if (project != nullptr && !project->Enabled) continue;
        if (libElement->IsUnknown() &&
            QString::compare(e->ExeName, exeName, Qt::CaseInsensitive) != 0)
            continue;
        if (e->IsWorkspaceApp() && e->WorkspaceName != subText) continue;

        bool matched = false;
        // Outside the Vexo mode the caption is never tested or compiled. Inside it, a caption rule
        // that matches no window excludes the entry, whatever else it would score.
        if (vexoMode && e->Rules.ByCaption) {
            matched = captionRules.Matches(*e, pid);
            if (!matched) continue;
        }

        const TPrjElement* current = GetCurrentProject();
        // Example: a non-autogroup entry below the current project whose caption matched scores
        // 4+5=9. In an autogroup the same entry scores 4+2=6, because the rule adds nothing there.
        int score = 0;
        if (e->IsDescendantOf(current)) score += 4;
        const bool inAutogroup = e->GetAutogroup() != nullptr;
        if (inAutogroup) {
            score += 2;
        } else if (vexoMode) {
            // 2 for a rule, 3 more when its caption expression matched.
            if (e->Rules.HasRules()) score += matched ? 5 : 2;
            if (current != nullptr && current->Completed && e->IsDescendantOf(GetDefaultProject()))
                score += 1;
        }

        // The comparison is strict, so on equal scores the earliest entry wins. An entry scoring 0
        // is never picked, so the result can be nullptr.
        if (score > best && score > 0) {
            best = score;
            result = e;
        }
    }
    captionRules.ForgetMissing(*this);
    return result;
}

}  // namespace kairon

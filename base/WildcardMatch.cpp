/*
 * Matches masks by walking mask and text together. Literal characters and '?' advance both, and
 * each '*' hands the segment up to the next star to FindWithWildcard, which takes its leftmost
 * place in the rest of the text. The part after the last star is compared with the end of the
 * text.
 */
#include "base/WildcardMatch.h"

#include <QStringList>

namespace kairon {

namespace {

constexpr QChar kStar = u'*';
constexpr QChar kAnyChar = u'?';

// True when Pattern matches Text at the 0-based Offset.
bool MatchesAt(const QString& pattern, const QString& text, qsizetype offset) {
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // The caller must make sure that offset plus the pattern length fits in the text; both
        // callers check this first.
        if (pattern[i] != kAnyChar && pattern[i] != text[offset + i]) return false;
    }
    return true;
}

}  // namespace

int FindWithWildcard(const QString& pattern, const QString& text) {
    if (pattern.isEmpty() || pattern.size() > text.size()) return 0;
    // Without '?' a plain indexOf will do, and its -1 for no match becomes 0.
    if (!pattern.contains(kAnyChar)) return static_cast<int>(text.indexOf(pattern) + 1);
    for (qsizetype offset = 0; offset + pattern.size() <= text.size(); ++offset) {
        if (MatchesAt(pattern, text, offset)) return static_cast<int>(offset + 1);
    }
    return 0;
}

bool MatchesMask(const QString& text, const QString& mask, bool ignoreCase) {
    if (mask == text) return true;
    QString m = mask;
    while (m.contains(QLatin1String("**"))) m.replace(QLatin1String("**"), QLatin1String("*"));
    if (m == kStar) return true;
    QString t = text;
    if (ignoreCase) {
        t = t.toUpper();
        m = m.toUpper();
    }
    const qsizetype textLength = t.size();
    const qsizetype maskLength = m.size();
    // The equal-text and lone-star cases have already returned, so from here an empty text or mask
    // cannot match.
    if (textLength == 0 || maskLength == 0) return false;

    // 0-based walk; inside the loop mi < maskLength and ti < textLength.
    qsizetype mi = 0;
    qsizetype ti = 0;
    for (;;) {
        if (m[mi] == kStar) {
            const qsizetype nextStar = m.indexOf(kStar, mi + 1);
            if (nextStar < 0) {
                const QString tail = m.mid(mi + 1);
                if (tail.isEmpty()) return true;
                // The tail must fit in the text not yet matched.
                if (tail.size() > textLength - ti) return false;
                // The tail is anchored at the very end of the text: for "*.txt" against "a.txt",
                // ".txt" is compared with the last four characters.
                return MatchesAt(tail, t, textLength - tail.size());
            }
            const QString segment = m.mid(mi + 1, nextStar - mi - 1);
            // A segment longer than the rest of the text gives 0 here, which ends the match.
            const int found = FindWithWildcard(segment, t.mid(ti));
            if (found == 0) return false;
            // Example: segment "b" found at position 2 of "abc" moves ti from 0 to 2, just past
            // the 'b'.
            ti += found - 1 + segment.size();
            mi = nextStar;
        } else if (m[mi] == t[ti] || m[mi] == kAnyChar) {
            ++mi;
            ++ti;
        } else {
            return false;
        }
        if (ti >= textLength || mi >= maskLength) {
            if (ti < textLength) return false;
            return mi >= maskLength || m[maskLength - 1] == kStar;
        }
    }
}

bool MatchesMaskList(const QString& text, const QString& maskList, bool ignoreCase) {
    const QStringList masks = maskList.split(u'|');
    for (const QString& mask : masks) {
        if (MatchesMask(text, mask, ignoreCase)) return true;
    }
    return false;
}

}  // namespace kairon

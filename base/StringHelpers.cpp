/*
 * Two clean-ups of display texts; each works on a copy and leaves its argument as it was.
 */
#include "base/StringHelpers.h"

namespace kairon {

QString CollapseLineBreaks(const QString& s) {
    QString result;
    result.reserve(s.size());
    bool inBreak = false;
    for (const QChar c : s) {
        const bool isBreak = c == u'\t' || c == u'\n' || c == u'\r';
        if (!isBreak) {
            result.append(c);
        } else if (!inBreak) {
            result.append(u' ');
        }
        // Remembering whether the previous character was a break is what turns "\r\n\t" into one
        // blank rather than three.
        inBreak = isBreak;
    }
    return result;
}

QString ReplaceChar(const QString& s, QChar a, QChar b) {
    QString result = s;
    result.replace(a, b);
    return result;
}

}  // namespace kairon

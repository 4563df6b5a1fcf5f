/*
 * Folds only the ASCII letters, by a fixed offset of 32 between "a" and "A". CompareText compares
 * UTF-16 code units after folding to upper case.
 */
#include "base/AsciiText.h"

#include <algorithm>

namespace kairon {

QChar UpCase(QChar c) {
    const char16_t u = c.unicode();
    // "q" (0x71) becomes "Q" (0x51); "é" and every other non-ASCII letter are returned as they
    // are.
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - (u'a' - u'A'))) : c;
}

QString AsciiLowerCase(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z') c = QChar(char16_t(u + (u'a' - u'A')));
    }
    return text;
}

int CompareText(const QString& a, const QString& b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        // The difference of folded code units is returned as it is. For "a_" and "aZ", "_" (95)
        // minus "Z" (90) gives 5, so letters sort before "_" even though "_" lies between the two
        // cases.
        const int diff = int(UpCase(a[i]).unicode()) - int(UpCase(b[i]).unicode());
        if (diff != 0) return diff;
    }
    // "ab" against "abc" gives -1.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace kairon

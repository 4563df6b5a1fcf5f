/*
 * Splits texts into fields and searches occurrences backwards, giving 1-based positions.
 */
#include "base/Tokens.h"

#include "base/AsciiText.h"

#include <QStringList>

namespace kairon {

QString GetToken(int index, const QString& s, QChar sep) {
    const QStringList fields = s.split(sep);
    // An index out of range yields the separator itself: index 2 of "a|b" gives "|". No real field
    // can equal it, because split never leaves the separator inside a field.
    if (index < 0 || index >= fields.size()) return QString(sep);
    return fields[index];
}

QString GetTokenFromEnd(int index, const QString& s, QChar sep) {
    const QStringList fields = s.split(sep);
    if (index < 0 || index >= fields.size()) return QString(sep);
    return fields[fields.size() - 1 - index];
}

int PosFromEnd(const QString& subStr, const QString& s, int n, bool ignoreCase, int startPos) {
    if (subStr.isEmpty()) return 0;
    const qsizetype length = s.size();
    qsizetype from = (startPos == 0 || startPos > length) ? length : startPos;
    int found = 0;
    for (qsizetype p = from; p >= 1; --p) {
        const QString candidate = s.mid(p - 1, subStr.size());
        const bool matches =
            ignoreCase ? UpCase(s[p - 1]) == UpCase(subStr[0]) && CompareText(candidate, subStr) == 0
                       : s[p - 1] == subStr[0] && candidate == subStr;
        if (!matches) continue;
        if (found == n) return static_cast<int>(p);
        ++found;
    }
    return 0;
}

}  // namespace kairon

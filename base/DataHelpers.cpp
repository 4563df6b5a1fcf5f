#include "base/DataHelpers.h"

#include "base/AsciiText.h"

namespace kairon {

// A linear scan, so with duplicates the lowest index wins; an empty list gives -1.
int IndexOfStr(const QString& s, const QStringList& list, bool ignoreCase) {
    const Qt::CaseSensitivity sensitivity = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (QString::compare(s, list[i], sensitivity) == 0) return static_cast<int>(i);
    }
    return -1;
}

int CompareTextItems(const QString& a, const QString& b) { return CompareText(a, b); }

// NaN is neither less nor greater than any value, so it ties with everything.
int CompareFloats(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

int CompareInts(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace kairon

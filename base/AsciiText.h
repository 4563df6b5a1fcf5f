#pragma once
// Case folding of the ASCII letters only, for the comparisons that must not
// depend on the user's locale. Every other character is left as it is.
#include <QChar>
#include <QString>

namespace kairon {

// C with "a".."z" turned into "A".."Z".
QChar UpCase(QChar c);
// Text with "A".."Z" turned into "a".."z".
QString AsciiLowerCase(QString text);

// Compares A and B with the ASCII letters folded to upper case: negative when
// A sorts first, zero when equal, positive when B sorts first. The first
// differing character decides; when one text is a prefix of the other, the
// shorter sorts first.
int CompareText(const QString& a, const QString& b);

}  // namespace kairon

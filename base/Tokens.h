#pragma once
// Fields of separated texts and occurrences counted from the end.
// Positions are 1-based; 0 means "not found".
#include <QChar>
#include <QString>

namespace kairon {

// The field of S with the 0-based Index, fields being separated by Sep. The
// last field runs to the end of S; an empty S has one empty field. For an
// index outside the fields the result is the one-character text Sep itself.
QString GetToken(int index, const QString& s, QChar sep);

// The same, counting the fields from the end: index 0 is the text after the
// last Sep.
QString GetTokenFromEnd(int index, const QString& s, QChar sep);

// The position at which the (N+1)-th occurrence of SubStr in S begins,
// counting occurrences from the end, 0 when there are fewer. Candidate
// positions are tried from StartPos down to 1; StartPos 0 or beyond the end of
// S stands for the length of S. An occurrence may run past StartPos. With
// IgnoreCase the ASCII letters are compared without regard to case.
int PosFromEnd(const QString& subStr, const QString& s, int n, bool ignoreCase, int startPos);

}  // namespace kairon

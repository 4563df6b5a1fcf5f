#pragma once
// Small helpers for lists and sorting.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kairon {

// Index of the first item of List equal to S, -1 when there is none. With
// IgnoreCase the comparison folds case by Unicode rules; without it the texts
// must be equal character for character.
int IndexOfStr(const QString& s, const QStringList& list, bool ignoreCase);

inline QVariant IfThenVar(bool condition, const QVariant& whenTrue, const QVariant& whenFalse) {
    return condition ? whenTrue : whenFalse;
}
inline int IfThenInt(bool condition, int whenTrue, int whenFalse) {
    return condition ? whenTrue : whenFalse;
}
inline QString IfThenStr(bool condition, const QString& whenTrue, const QString& whenFalse) {
    return condition ? whenTrue : whenFalse;
}

// Sort comparisons: negative, zero or positive.
int CompareTextItems(const QString& a, const QString& b);  // ASCII case-insensitive
int CompareFloats(double a, double b);                     // -1, 0 or 1
int CompareInts(int a, int b);                             // -1, 0 or 1

}  // namespace kairon

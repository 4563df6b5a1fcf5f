#pragma once
// The order in which the lists of names are sorted: as a person reads them,
// not by character codes. Letters compare before their case ("apple",
// "Banana", "cherry"), accents follow their letter, and numbers inside a
// name compare by value ("Item 9" before "Item 10"). The user's language
// decides; the C locale, which has no collation of its own, reads as
// English. Any thread; each keeps a collator of its own.
#include <QString>

namespace kairon {

// Below 0 when A goes before B, 0 when they read the same, else above 0.
int CompareAsRead(const QString& a, const QString& b);

inline bool LessAsRead(const QString& a, const QString& b) { return CompareAsRead(a, b) < 0; }

}  // namespace kairon

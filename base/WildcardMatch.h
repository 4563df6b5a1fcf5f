#pragma once
// Wildcard matching of window classes, captions and file names.
// "*" matches any run of characters (the empty run included), "?" any one
// character; other characters match themselves. Positions are 1-based.
#include <QString>

namespace kairon {

// The position of the first place in Text where Pattern matches, "?" matching
// any one character and all other characters compared exactly; 0 when there
// is none, for an empty Pattern and for a Pattern longer than Text.
int FindWithWildcard(const QString& pattern, const QString& text);

// True when Text matches Mask. With IgnoreCase both are compared in upper
// case. The empty Mask matches only the empty Text; "*" matches every Text.
// A Text that is used up by a Mask walked up to a "*" also matches when the
// Mask's last character is a star ("abc" matches "abc*d*").
bool MatchesMask(const QString& text, const QString& mask, bool ignoreCase);

// True when Text matches any of the masks of MaskList, which are separated by
// "|". An empty mask (or an empty MaskList) matches only the empty Text.
bool MatchesMaskList(const QString& text, const QString& maskList, bool ignoreCase);

}  // namespace kairon

/*
 * Table tests for GetToken, GetTokenFromEnd and PosFromEnd; each failing row is printed with its
 * inputs.
 */
#include "base/Tokens.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

// One row of the two field tests: index, text and expected field, with '|' as the separator.
struct TokenCase {
    int index;
    const char* text;
    const char* expected;
};

TEST(GetToken, GivesTheFieldOrTheSeparatorPastTheLast) {
    // Rows cover a doubled separator giving an empty field, a trailing separator, the empty text
    // with its single empty field, and indices below zero or past the last field, which give "|".
    const TokenCase cases[] = {
        {0, "a|b", "a"},   {1, "a|b", "b"},  {2, "a|b", "|"},  {1, "a||b", ""},
        {2, "a||b", "b"},  {0, "", ""},      {1, "", "|"},     {-1, "a|b", "|"},
        {1, "a|", ""},     {2, "a|", "|"},   {0, "abc", "abc"},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(GetToken(c.index, QString::fromUtf8(c.text), u'|'), QString::fromUtf8(c.expected))
            << "index " << c.index << " of \"" << c.text << "\"";
    }
}

TEST(GetTokenFromEnd, CountsFieldsFromTheEnd) {
    // Index 0 of "a|" is the empty field after the separator, and index 1 is "a".
    const TokenCase cases[] = {
        {0, "a|b|c", "c"}, {1, "a|b|c", "b"}, {2, "a|b|c", "a"}, {3, "a|b|c", "|"},
        {0, "a|", ""},     {1, "a|", "a"},    {0, "", ""},       {1, "", "|"},
        {-1, "a|b", "|"},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(GetTokenFromEnd(c.index, QString::fromUtf8(c.text), u'|'),
                  QString::fromUtf8(c.expected))
            << "index " << c.index << " of \"" << c.text << "\"";
    }
}

// "ab" in "xab" with StartPos 2 shows that an occurrence may start at StartPos and run past it.
// "ab" in "xa" shows a candidate cut off by the end of the text.
TEST(PosFromEnd, FindsOccurrencesCountedFromTheEnd) {
    const struct {
        const char* subStr;
        const char* text;
        int n;
        bool ignoreCase;
        int startPos;
        int expected;
    } cases[] = {
        {"\\", "A\\B\\C", 0, false, 0, 4},
        {"\\", "A\\B\\C", 1, false, 0, 2},
        {"\\", "A\\B\\C", 2, false, 0, 0},
        {"\\", "A\\B\\C", 0, false, 3, 2},   // search starts at position 3
        {"\\", "A\\B\\C", 0, false, 4, 4},
        {"\\", "A\\B\\C", 0, false, 99, 4},  // beyond the end: the whole text
        {"ab", "xabyab", 0, false, 0, 5},
        {"ab", "xabyab", 1, false, 0, 2},
        {"ab", "xab", 0, false, 2, 2},       // the occurrence runs past StartPos
        {"ab", "xa", 0, false, 0, 0},        // cut off by the end of the text
        {"AB", "xaby", 0, true, 0, 2},
        {"AB", "xaby", 0, false, 0, 0},
        {"aB", "xAby", 0, true, 0, 2},
        {"", "abc", 0, false, 0, 0},
        {"a", "", 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        // Traced: "\" in "A\B\C" with n 1 tries positions 5 and 4, skips the first match at 4,
        // tries 3, and returns 2 for the second match.
        EXPECT_EQ(PosFromEnd(QString::fromUtf8(c.subStr), QString::fromUtf8(c.text), c.n,
                             c.ignoreCase, c.startPos),
                  c.expected)
            << "\"" << c.subStr << "\" in \"" << c.text << "\", n " << c.n << ", ignore case "
            << c.ignoreCase << ", start " << c.startPos;
    }
}

}  // namespace
}  // namespace kairon

#include "base/WildcardMatch.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

struct MaskCase {
    const char* text;
    const char* mask;
    bool ignoreCase;
    bool expected;
};

TEST(MatchesMask, FollowsTheWildcardRules) {
    const MaskCase cases[] = {
        // A lone star, the empty mask and the empty text.
        {"anything", "*", false, true},
        {"", "*", false, true},
        {"", "**", false, true},
        {"", "", false, true},
        {"x", "", false, false},
        {"", "a", false, false},
        // A double star is a single one.
        {"ab", "a**b", false, true},
        {"ab", "a*b", false, true},
        {"aXYb", "a**b", false, true},
        {"aXYb", "a*b", false, true},
        {"aXYc", "a**b", false, false},
        {"aXYc", "a*b", false, false},
        // Literal characters, "?" and leftover text or mask.
        {"abc", "abc", false, true},
        {"abc", "a?c", false, true},
        {"abc", "a?d", false, false},
        {"ab", "a?c", false, false},
        {"abcd", "abc", false, false},
        {"abc", "abcd", false, false},
        // The tail after the last star is compared with the end of the text.
        {"Document1 - Editor", "* - Editor", false, true},
        {"Document1 - Editor", "* - editor", false, false},
        {"Document1 - Editor", "* - editor", true, true},
        {"Document1 - Editor", "*-editor", true, false},
        {"Document1 - Editor", "*-editor", false, false},
        {"report.txt", "*.t?t", false, true},
        {"report.txt", "*.t?x", false, false},
        // Segments between stars are searched from the current position on.
        {"abXXcdYYef", "ab*cd*ef", false, true},
        {"abXXefYYcd", "ab*cd*ef", false, false},
        {"ba", "b*b*", false, false},
        {"bab", "b*b*", false, true},
        // A text used up before the mask ends matches when the mask ends in a star.
        {"abc", "abc*", false, true},
        {"abc", "abc*d*", false, true},
        {"abc", "abc*d", false, false},
        // A star in the mask matches any run, a literal star in the text included.
        {"*notes.txt - Editor", "*notes.txt*", false, true},
        {"*x - Editor", "* - Editor", false, true},
        {"*abc", "*c", false, true},
        // The tail must fit in the text that the walk has not used yet.
        {"abc", "ab*bc", false, false},
        {"abcbc", "ab*bc", false, true},
        {"abbc", "ab*bc", false, true},
        // Case folding goes beyond ASCII.
        {"ÄRGER.TXT", "*ärger.txt", true, true},
        {"ÄRGER.TXT", "*ärger.txt", false, false},
    };
    for (const MaskCase& c : cases) {
        EXPECT_EQ(MatchesMask(QString::fromUtf8(c.text), QString::fromUtf8(c.mask), c.ignoreCase),
                  c.expected)
            << "text \"" << c.text << "\", mask \"" << c.mask << "\", ignore case "
            << c.ignoreCase;
    }
}

TEST(MatchesMaskList, MatchesAnyOfTheMasks) {
    const MaskCase cases[] = {
        {"x", "x|y*", false, true},
        {"yes", "x|y*", false, true},
        {"xy", "x|y*", false, false},
        {"YES", "x|y*", false, false},
        {"YES", "x|y*", true, true},
        {"", "", false, true},
        {"a", "", false, false},
        {"", "x||y", false, true},
        {"z", "x||y", false, false},
        {"y", "x||y", false, true},
        {"", "x|", false, true},
    };
    for (const MaskCase& c : cases) {
        EXPECT_EQ(MatchesMaskList(QString::fromUtf8(c.text), QString::fromUtf8(c.mask), c.ignoreCase),
                  c.expected)
            << "text \"" << c.text << "\", masks \"" << c.mask << "\", ignore case "
            << c.ignoreCase;
    }
}

TEST(FindWithWildcard, GivesTheFirstMatchingPosition) {
    const struct {
        const char* pattern;
        const char* text;
        int expected;
    } cases[] = {
        {"b?d", "abcde", 2},
        {"x", "abc", 0},
        {"c", "abcabc", 3},
        {"c?", "abcabc", 3},
        {"?", "a", 1},
        {"??", "a", 0},
        {"abcd", "abc", 0},
        {"", "abc", 0},
        {"b?d", "abxe", 0},
        {"B?D", "abcd", 0},
        {"?c", "abcabc", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindWithWildcard(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)),
                  c.expected)
            << "pattern \"" << c.pattern << "\" in \"" << c.text << "\"";
    }
}

}  // namespace
}  // namespace kairon

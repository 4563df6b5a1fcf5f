/*
 * Checks CollapseLineBreaks on a table of inputs: a run at the very end, mixed single breaks, a
 * text of breaks only, blanks around a break, and the empty text.
 */
#include "base/StringHelpers.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

TEST(CollapseLineBreaks, TurnsEachRunOfBreaksIntoOneBlank) {
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"a\r\n\tb\n", "a b "},
        {"a\nb\rc\td", "a b c d"},
        {"a  b", "a  b"},
        {"\n\n", " "},
        {"a \n b", "a   b"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CollapseLineBreaks(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected))
            << c.input;
    }
}

}  // namespace
}  // namespace kairon

#include "base/StringHelpers.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

TEST(ReplaceUnsafeChars, BlanksControlsQuotesAndAmpersandsKeepingTheLength) {
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {QStringLiteral("a\tb\r\nc"), QStringLiteral("a b  c")},
        {QStringLiteral("\"x\" & y!"), QStringLiteral(" x    y!")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0x1F),
         QStringLiteral("a b ")},
        {QStringLiteral("!'#<>~ä"), QStringLiteral("!'#<>~ä")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        QString s = c.input;
        ReplaceUnsafeChars(s);
        EXPECT_EQ(s, c.expected) << c.input.toStdString();
    }
}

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

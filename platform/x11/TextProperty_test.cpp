/*
 * Table-driven checks of the text-property functions that need no display. Each case struct holds
 * a name, the input and the expected result, and the lambda given as INSTANTIATE_TEST_SUITE_P's
 * last argument makes that name the test's suffix. DecodeTextProperty is checked per encoding,
 * WindowClassFromProperty over the shapes a WM_CLASS value can take, and LimitUtf8Bytes over cuts
 * at and inside multi-byte characters.
 */
#include "platform/x11/TextProperty.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

struct DecodeCase {
    const char* name;
    TextEncoding encoding;
    QByteArray bytes;
    QString expected;
};

class DecodeTextPropertyTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextPropertyTest, DecodesTheFirstString) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(DecodeTextProperty(c.encoding, c.bytes), c.expected);
}

// Literals such as "\xc3\x9f" "e" are split because a hex escape would otherwise swallow the
// following letter. Byte arrays with an embedded NUL pass an explicit length, since the char*
// constructor stops at the first NUL. In the compound cases, a UTF-8 segment without its end
// marker runs to the end of the data, and ESC - A, an escape with one intermediate and one final
// byte, is skipped.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeTextPropertyTest,
    ::testing::Values(
        DecodeCase{"Utf8", TextEncoding::Utf8, QByteArray("Gr\xc3\xbc\xc3\x9f" "e \xe2\x9c\x93"),
                   QString::fromUtf8("Grüße ✓")},
        DecodeCase{"Latin1", TextEncoding::Latin1, QByteArray("Gr\xfc\xdf" "e"),
                   QString::fromUtf8("Grüße")},
        DecodeCase{"StopsAtNul", TextEncoding::Latin1, QByteArray("first\0second", 12),
                   QStringLiteral("first")},
        DecodeCase{"CompoundLatin1", TextEncoding::CompoundText, QByteArray("caf\xe9"),
                   QString::fromUtf8("café")},
        DecodeCase{"CompoundUtf8Segment", TextEncoding::CompoundText,
                   QByteArray("a \x1b%G\xe6\x97\xa5\xe6\x9c\xac\x1b%@ b"),
                   QString::fromUtf8("a 日本 b")},
        DecodeCase{"CompoundUnclosedUtf8Segment", TextEncoding::CompoundText,
                   QByteArray("\x1b%G\xe2\x9c\x93"), QString::fromUtf8("✓")},
        DecodeCase{"CompoundOtherCharsetSwitchDropped", TextEncoding::CompoundText,
                   QByteArray("x\x1b-Ay"), QStringLiteral("xy")},
        DecodeCase{"UnknownValidUtf8", TextEncoding::Unknown, QByteArray("\xc3\xa9t\xc3\xa9"),
                   QString::fromUtf8("été")},
        DecodeCase{"UnknownFallsBackToLatin1", TextEncoding::Unknown, QByteArray("\xe9t\xe9"),
                   QString::fromUtf8("été")}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClassCase {
    const char* name;
    QByteArray bytes;
    QString expected;
};

class WindowClassFromPropertyTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(WindowClassFromPropertyTest, PrefersTheClassHalf) {
    // Every case decodes as Latin-1, so the cases differ only in where the NULs fall.
    EXPECT_EQ(WindowClassFromProperty(TextEncoding::Latin1, GetParam().bytes), GetParam().expected);
}

// 'BothHalves' counts both NULs in its 18 bytes; 'NoTerminator' uses the char* constructor, so the
// whole word is the instance and there is no class half.
INSTANTIATE_TEST_SUITE_P(
    Shapes, WindowClassFromPropertyTest,
    ::testing::Values(ClassCase{"BothHalves", QByteArray("navigator\0Firefox\0", 18),
                                QStringLiteral("Firefox")},
                      ClassCase{"EmptyClass", QByteArray("navigator\0\0", 11),
                                QStringLiteral("navigator")},
                      ClassCase{"NoClassHalf", QByteArray("navigator\0", 10),
                                QStringLiteral("navigator")},
                      ClassCase{"NoTerminator", QByteArray("navigator"),
                                QStringLiteral("navigator")},
                      ClassCase{"ClassWithoutTerminator", QByteArray("a\0Bee", 5),
                                QStringLiteral("Bee")},
                      ClassCase{"Empty", QByteArray(), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
    const char* name;
    QString text;
    int maxBytes;
    QString expected;
};

class LimitUtf8BytesTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitUtf8BytesTest, CutsOnACharacterBoundary) {
    const LimitCase& c = GetParam();
    const QString limited = LimitUtf8Bytes(c.text, c.maxBytes);
    EXPECT_EQ(limited, c.expected);
    // Checks the byte budget on its own as well, apart from the expected text.
    EXPECT_LE(limited.toUtf8().size(), c.maxBytes);
}

// In 'AsciiCut' byte 1024 is an 'a', so nothing backs off and exactly 1024 characters remain.
INSTANTIATE_TEST_SUITE_P(
    Lengths, LimitUtf8BytesTest,
    ::testing::Values(
        LimitCase{"ShortKept", QStringLiteral("abc"), 4, QStringLiteral("abc")},
        LimitCase{"ExactKept", QString::fromUtf8("ab€"), 5, QString::fromUtf8("ab€")},
        // "€" is 3 bytes: a cut after byte 3 or 4 would split it.
        LimitCase{"InsideThreeByteChar", QString::fromUtf8("ab€€"), 6, QString::fromUtf8("ab€")},
        LimitCase{"AfterFirstByteOfChar", QString::fromUtf8("ab€"), 3, QStringLiteral("ab")},
        // "𝄞" is 4 bytes (a surrogate pair in UTF-16).
        LimitCase{"InsideFourByteChar", QString::fromUtf8("x𝄞"), 4, QStringLiteral("x")},
        LimitCase{"AsciiCut", QString(2000, u'a'), 1024, QString(1024, u'a')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kairon

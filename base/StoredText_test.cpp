#include "base/StoredText.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

// Texts a window caption or a user may hand over: each is stored and read
// back unchanged.
TEST(StoredTextTest, EveryCharacterComesBackAsStored) {
    const QString texts[] = {
        QStringLiteral(u"\uFEFFdraft.txt"),        // a leading U+FEFF
        QStringLiteral(u"\uFEFF\uFEFF"),           // nothing but two of them
        QStringLiteral(u"a\uFEFFb"),
        QStringLiteral(u"\u200F\u05E9\u05DC\u05D5\u05DD.txt"),  // right-to-left mark
        QStringLiteral(u"tab\there\r\nline\u0001\u001F\u007F\u0085end"),
        QStringLiteral(u"\U0001F600 \u20AC"),
        QString(),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QByteArray stored = EncodeStoredText(text);
        EXPECT_EQ(stored, text.toUtf8());
        EXPECT_EQ(DecodeStoredText(stored), text);
    }
}

TEST(StoredTextTest, BytesThatAreNotUtf8AreReadAsWindows1252) {
    EXPECT_EQ(DecodeStoredText("caf\xE9 \x80 \x81"), QStringLiteral(u"caf\u00E9 \u20AC \u0081"));
    // A stored mark in front of such bytes is read the same way.
    EXPECT_EQ(DecodeStoredText("\xEF\xBB\xBF\xE9"), QStringLiteral(u"\u00EF\u00BB\u00BF\u00E9"));
}

TEST(StoredTextTest, AWholeTextFileLosesOnlyItsOwnByteOrderMark) {
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"\xEF\xBB\xBF[Section]", QStringLiteral("[Section]")},
        {"\xEF\xBB\xBF\xEF\xBB\xBFx", QStringLiteral(u"\uFEFFx")},
        {"x\xEF\xBB\xBF", QStringLiteral(u"x\uFEFF")},
        {"\xEF\xBB\xBF" "caf\xE9", QStringLiteral(u"caf\u00E9")},
        {"plain", QStringLiteral("plain")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(DecodeTextFile(c.bytes), c.text);
    }
}

}  // namespace
}  // namespace kairon

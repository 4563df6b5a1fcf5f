#include "platform/settings/IniLines.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kairon {
namespace {

// What QSettings itself makes of Text, read from a file.
QSettings::Status StatusOf(const QByteArray& text) {
    QTemporaryDir dir;
    QFile file(dir.filePath("t.conf"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    const QSettings settings(file.fileName(), QSettings::IniFormat);
    // The file is read at the first access; the status tells only after it.
    settings.allKeys();
    return settings.status();
}

TEST(IniLines, FindsExactlyTheLinesTheReaderRefuses) {
    const struct {
        const char* name;
        QByteArray text;
        QList<int> unreadable;
    } cases[] = {
        {"sound file", "[a]\nx=1\n;comment\n  \n[b]junk\n=3\ny=2\n", {}},
        {"word without equals", "[a]\nx=1\njustwords\ny=2\n", {3}},
        {"section without bracket", "[a]\nx=1\n[broken\ny=2\n", {3}},
        {"hash is no comment", "[a]\nx=1\n#note\ny=2\n", {3}},
        {"semicolon ends the line", "[a]\nx=1\nbad;x=3\n", {3}},
        {"equals inside quotes", "[a]\nx=1\n\"q=\"\ny=2\n", {3}},
        {"line continued by a backslash", "[a]\nx=1 \\\ncontinued\ny=2\n", {}},
        {"crlf line ends", "[a]\r\nx=1\r\nbad\r\ny=2\r\n", {3}},
        {"first and last line", "bad\n[a]\nx=1\nworse", {1, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The table holds what QSettings really refuses.
        ASSERT_EQ(StatusOf(c.text),
                  c.unreadable.isEmpty() ? QSettings::NoError : QSettings::FormatError);
        EXPECT_EQ(UnreadableIniLines(c.text), c.unreadable);
        EXPECT_EQ(WithoutNamelessSections(c.text), c.text);
    }
}

// QSettings reads these without an error, but files their values under keys
// no name reaches ("/x") and writes them back under others: the lines are
// unreadable all the same, and left out of what it is given to read.
TEST(IniLines, ASectionWithoutANameIsUnreadableWithItsLines) {
    const struct {
        const char* name;
        QByteArray text;
        QList<int> unreadable;
        QByteArray readable;
    } cases[] = {
        {"empty brackets",
         "[a]\nx=1\n[]\ny=2\n[b]\nz=3\n",
         {3, 4},
         "[a]\nx=1\n  \n   \n[b]\nz=3\n"},
        {"blank name, last", "[a]\nx=1\n[ ]\ny=2", {3, 4}, "[a]\nx=1\n   \n   "},
        {"name from the root", "[/a]\ny=2\n[b]\nz=3\n", {1, 2}, "    \n   \n[b]\nz=3\n"},
        {"first line, with junk", "[]\njunk\n[a]\nx=1\n", {1, 2}, "  \n    \n[a]\nx=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StatusOf(c.readable), QSettings::NoError);
        EXPECT_EQ(UnreadableIniLines(c.text), c.unreadable);
        EXPECT_EQ(WithoutNamelessSections(c.text), c.readable);
    }
}

}  // namespace
}  // namespace kairon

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
    }
}

}  // namespace
}  // namespace kairon

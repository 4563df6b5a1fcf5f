/*
 * Checks TIniText against QSettings itself. UnwritableLines must name the lines, counted from 1,
 * that QSettings can't write back as it read them. Without must blank out the given lines and keep
 * every other line in its place. LinesOfKeys must find every line that QSettings files under a
 * given full key. RoundTrips is the judge throughout: it reads a text with QSettings, makes
 * QSettings rewrite it, and compares what comes back.
 */
#include "platform/settings/IniLines.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kairon {
namespace {

// Without takes a set, while the cases list their lines in order.
QSet<int> AsSet(const QList<int>& lines) { return {lines.begin(), lines.end()}; }

// Whether QSettings reads Text without an error, under keys a name reaches,
// and reads back what it writes of it.
testing::AssertionResult RoundTrips(const QByteArray& text) {
    // The folder and the file in it are removed when this helper returns, whichever branch
    // returns.
    QTemporaryDir dir;
    const QString path = dir.filePath("t.conf");
    QFile file(path);
    // A short write counts as a failure as well, so a partly written text is never judged.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return testing::AssertionFailure() << "no file";
    file.close();
    QMap<QString, QVariant> read;
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const QString& key : settings.allKeys()) read.insert(key, settings.value(key));
        // The status is checked only after every value has been taken, so a fault met while
        // reading a value counts too.
        if (settings.status() != QSettings::NoError)
            return testing::AssertionFailure() << "status " << settings.status();
        // SettingsKey joins non-empty group parts and a non-empty name with single slashes, so a
        // key that is empty, starts or ends with a slash, or holds "//" can't be asked for by any
        // section and name.
        for (const QString& key : settings.allKeys())
            if (key.isEmpty() || key.startsWith(u'/') || key.endsWith(u'/') || key.contains("//"))
                return testing::AssertionFailure()
                       << "no name reaches '" << key.toStdString() << "'";
        // Makes QSettings write the file anew.
        settings.setValue("zz/probe", "1");
        // The block closes this QSettings before the file is opened again, so the second reader
        // sees only what QSettings wrote.
        settings.sync();
    }
    QSettings written(path, QSettings::IniFormat);
    QStringList keys = written.allKeys();
    // The probe is dropped so that only the keys the text had are compared; read's keys come
    // sorted from the QMap.
    keys.removeOne("zz/probe");
    if (keys != QStringList(read.keys()))
        return testing::AssertionFailure() << "written back as other keys";
    for (const QString& key : keys)
        if (written.value(key) != read.value(key))
            return testing::AssertionFailure() << "'" << key.toStdString() << "' changed";
    return testing::AssertionSuccess();
}

// Each text holds lines QSettings can't write back as it read them, or
// none; what is left without them reads back as it is.
TEST(IniLines, FindsTheLinesQSettingsCantWriteBack) {
    // Unwritable lists the text's lines counted from 1, in ascending order; an empty list means
    // the text is sound as it stands.
    const struct {
        const char* name;
        QByteArray text;
        QList<int> unwritable;
    } cases[] = {
        {"sound file", "[a]\nx=1\n;comment\n  \n[b]junk\ny=3\n\"q\"=\"=\"\n", {}},
        {"word without equals", "[a]\nx=1\njustwords\ny=2\n", {3}},
        {"hash is no comment", "[a]\nx=1\n#note\ny=2\n", {3}},
        {"semicolon ends the line", "[a]\nx=1\nbad;x=3\n", {3}},
        {"equals inside quotes", "[a]\nx=1\n\"q=\"\ny=2\n", {3}},
        {"line continued by a backslash", "[a]\nx=1 \\\ncontinued\ny=2\n", {}},
        {"crlf line ends", "[a]\r\nx=1\r\nbad\r\ny=2\r\n", {3}},
        {"cr line ends", "[a]\rx=1\rbad\ry=2\r", {3}},
        {"first and last line", "bad\n[a]\nx=1\nworse", {1, 4}},
        {"section without bracket", "[a]\nx=1\n[broken\ny=2\n[b]\nz=3\n", {3, 4}},
        {"bracket on the next line", "[a]\nx=1\n[a\nb]\ny=2\n", {3, 4, 5}},
        {"empty brackets", "[a]\nx=1\n[]\ny=2\n[b]\nz=3\n", {3, 4}},
        {"blank name, last", "[a]\nx=1\n[ ]\ny=2", {3, 4}},
        {"name from the root", "[/a]\ny=2\n[b]\nz=3\n", {1, 2}},
        {"first line, with junk", "[]\njunk\n[a]\nx=1\n", {1, 2}},
        {"section ending in a slash", "[a/]\nx=1\n[b]\ny=2\n", {1, 2}},
        {"section with an empty part", "[a]\nx=1\n[a//b]\nx=1\n", {3, 4}},
        {"section with an escaped slash", "[a%2F]\nx=1\n[b]\ny=2\n", {1, 2}},
        {"general in another spelling", "[%general]\nx=1\n[b]\ny=2\n", {1, 2}},
        {"general in capitals", "[%GENERAL]\nx=1\n", {1, 2}},
        {"general as QSettings writes it", "[%General]\nx=1\n[%47eneral]\ny=1\n", {}},
        {"root section", "x=1\n[General]\ny=2\n[GENERAL]\nz=3\n", {}},
        {"general in a root key", "general\\x=1\nGeneral\\y=2\n", {1}},
        {"key ending in a slash", "[a]\nb/=2\nc=3\n", {2}},
        {"escaped backslash is no separator", "[a]\nb%5C=2\n", {}},
        {"key with an empty part", "[a]\nb\\\\c=2\nc=3\n", {2}},
        {"key without a name", "[a]\n=2\nc=3\n", {2}},
        {"root key without a name", "=2\n[a]\nx=1\n", {1}},
        {"nested sections and keys", "[a\\b]\nc\\d=1\n[a]\nb\\c\\e=2\n", {}},
        {"escapes decoded", "[%61]\n%U0062=1\n%2=2\n%=3\n", {}},
        {"form feed begins a line", "\f[a]\nx=1\n\fy=2\n", {1}},
        {"nul bytes", QByteArray("[a]\nk\0y=1\n\0\nz=2\n", 16), {3}},
        {"unclosed quote", "[a]\nx=\"abc\ny=2\n", {}},
        {"long line", "[a]\n" + QByteArray(100000, 'x') + "\ny=" + QByteArray(100000, 'y'), {2}},
    };
    // For each case, the lines found must be the listed ones, and what is left after removing them
    // must keep the line count and survive RoundTrips.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TIniText text(c.text);
        EXPECT_EQ(text.UnwritableLines(), c.unwritable);
        const QByteArray left = text.Without(AsSet(c.unwritable));
        EXPECT_EQ(left.count('\n'), c.text.count('\n')) << "lines moved";
        EXPECT_TRUE(RoundTrips(left));
        // With nothing to leave out, Without must give back the exact bytes, CR and CRLF line ends
        // included.
        if (c.unwritable.isEmpty()) {
            EXPECT_EQ(left, c.text);
        }
    }
}

// A UTF-8 byte order mark at the very start belongs to no line: it reports nothing and is not part
// of Without's output.
TEST(IniLines, AByteOrderMarkIsNoLine) {
    const TIniText text("\xEF\xBB\xBF[a]\nx=1\n");
    EXPECT_EQ(text.UnwritableLines(), QList<int>());
    EXPECT_EQ(text.Without({}), "[a]\nx=1\n");
    EXPECT_TRUE(RoundTrips(text.Without({})));
}

TEST(IniLines, FindsTheLinesOfKeysAsQSettingsFilesThem) {
    const TIniText text(
        "[Main]\nAutoSave=1\n[Parameters]\nTeacher\\SkipUnknown=0\n[Parameters\\Teacher]\n"
        "SkipUnknown=1\n[%4Dain]\n%41utoSave=2\ncaf\xC3\xA9=3\n");
    // Both spellings QSettings files a nested key under count: Teacher\SkipUnknown under
    // [Parameters] and SkipUnknown under [Parameters\Teacher] both give
    // Parameters/Teacher/SkipUnknown, and the escaped section counts too.
    EXPECT_EQ(text.LinesOfKeys({"Main/AutoSave", "Parameters/Teacher/SkipUnknown"}),
              (QList<int>{2, 4, 6, 8}));
    // A key is matched as text, so a name in UTF-8 is found by its decoded characters.
    EXPECT_EQ(text.LinesOfKeys({QString::fromUtf8("Main/café")}), QList<int>{9});
    // A section's name alone is no key, so nothing matches it.
    EXPECT_EQ(text.LinesOfKeys({"Main"}), QList<int>());
}

}  // namespace
}  // namespace kairon

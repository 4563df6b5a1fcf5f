// Settings files as a damaged disk or a careless hand leaves them, made at
// random from a fixed seed: whatever the file holds, a save succeeds, the
// program's own values read back, nothing is filed under a key the file did
// not have, and what is saved is clean (the next save has nothing to leave
// out).
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "platform/settings/ConfFileSettingsStore.h"
#include "platform/settings/IniLines.h"
#include "platform/testing/TemporaryConfigHome.h"

namespace kairon {
namespace {

constexpr unsigned kSeed = 20240611;
// A sanitizer makes each save several times slower: its trees run a third
// of the cases, which the normal tree runs all of.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kCases = 1000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr int kCases = 1000;
#else
constexpr int kCases = 3000;
#endif
#else
constexpr int kCases = 3000;
#endif

// Bits of settings files, sound and damaged, that random files are made of.
const char* const kPieces[] = {
    "[Main]",
    "[Other]",
    "[Parameters\\Teacher]",
    "[General]",
    "[%General]",
    "[]",
    "[ ]",
    "[abc",
    "[%general]",
    "[a/]",
    "[a//b]",
    "[/a]",
    "[%2F]",
    "AutoSave=1",
    "Teacher\\x=2",
    "b/=2",
    "=3",
    "b\\\\c=4",
    "x=\"quoted",
    "x=\"a,b\", c",
    "v=a\\",
    "\\",
    ";comment",
    "#note",
    "%",
    "%U",
    "%2F",
    "%U002F",
    "%zz",
    "\xEF\xBB\xBF",
    "\xC3",
    "\xFF\xFE",
    "x=\\xd800",
    "x=\\0",
    "x=@Variant(\\0\\0\\0\\x6\\x7f\\xf8\\0\\0\\0\\0\\0\\x1)",
    "x=@Variant(junk)",
    "x=@ByteArray(\\xff)",
    "x=@Rect(1 2 3 4)",
    "x=@Invalid()",
    "general\\y=1",
    "=",
    "[",
    "]",
    "\"",
    "\t",
    "\f",
    "\r",
    "\r\n",
    "\n",
    " ",
    "\0",
};

const SettingsValues kOwnValues = {
    {"Main/AutoSave", QString("1")},
    {"Indicator/IndicatorX", QString("700")},
    {"Parameters/Teacher/SkipUnknown", QString("0")},
    {"Parameters/ProjectLoader/LastLoaded", QString("/home/u/Projects/work, home")},
    {"LastPrjActivTime", QByteArray("\x00\x01\xff\x7f,\n=;[]", 11)},
};

QByteArray Piece(std::mt19937& random) {
    const auto index = std::uniform_int_distribution<size_t>(0, std::size(kPieces) - 1)(random);
    const char* piece = kPieces[index];
    return *piece ? QByteArray(piece) : QByteArray(1, '\0');
}

QByteArray RandomBytes(std::mt19937& random) {
    QByteArray bytes(std::uniform_int_distribution<int>(0, 300)(random), '\0');
    for (char& byte : bytes) byte = char(std::uniform_int_distribution<int>(0, 255)(random));
    return bytes;
}

QByteArray RandomPieces(std::mt19937& random) {
    QByteArray text;
    const int count = std::uniform_int_distribution<int>(1, 40)(random);
    for (int i = 0; i < count; ++i) {
        text += Piece(random);
        if (random() % 3 != 0) text += '\n';
    }
    return text;
}

// A file the program wrote, damaged here and there.
QByteArray Mutated(std::mt19937& random, const QByteArray& sound) {
    QByteArray text = sound;
    const int changes = std::uniform_int_distribution<int>(1, 8)(random);
    for (int i = 0; i < changes; ++i) {
        const qsizetype at = std::uniform_int_distribution<qsizetype>(0, text.size())(random);
        switch (random() % 4) {
            case 0: text.insert(at, Piece(random)); break;
            case 1: text.remove(at, std::uniform_int_distribution<int>(1, 20)(random)); break;
            case 2:
                if (at < text.size()) text[at] = char(random());
                break;
            default: text.insert(at, RandomBytes(random).left(8)); break;
        }
    }
    return text;
}

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
}

QMap<QString, QVariant> ReadWithQSettings(const QString& path, QSettings::Status* status) {
    const QSettings settings(path, QSettings::IniFormat);
    QMap<QString, QVariant> values;
    for (const QString& key : settings.allKeys()) values.insert(key, settings.value(key));
    *status = settings.status();
    return values;
}

QByteArray FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Saves the program's values over the file Text in Path. Text is first read
// by QSettings under a name of its own, Scratch, and then moved to Path:
// QSettings takes a file it read before for unchanged while its size and
// time of change are the same, and the case's file replaces the one before
// within a millisecond.
void SaveAfter(ConfFileSettingsStore& store, const QString& path, const QByteArray& text,
               const QString& scratch) {
    ASSERT_NO_FATAL_FAILURE(WriteFile(scratch, text));
    QSettings::Status status;
    const QMap<QString, QVariant> before = ReadWithQSettings(scratch, &status);
    ASSERT_EQ(std::rename(QFile::encodeName(scratch), QFile::encodeName(path)), 0);
    int told = 0;
    SetSettingsNotices([&](const QString&) { ++told; });
    const auto unset = qScopeGuard([] { SetSettingsNotices({}); });

    ASSERT_NO_THROW(store.WriteValues(kOwnValues));
    EXPECT_LE(told, 1);
    const QMap<QString, QVariant> saved = ReadWithQSettings(path, &status);
    EXPECT_EQ(status, QSettings::NoError);
    for (auto it = kOwnValues.begin(); it != kOwnValues.end(); ++it)
        EXPECT_EQ(saved.value(it.key()), *it) << it.key().toStdString();
    for (auto it = saved.begin(); it != saved.end(); ++it)
        EXPECT_TRUE(kOwnValues.contains(it.key()) || before.contains(it.key()))
            << "'" << it.key().toStdString() << "' was filed under a key the file did not have";
    // The next save would have nothing to leave out.
    EXPECT_EQ(TIniText(FileText(path)).UnwritableLines(), QList<int>());
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Kairon.conf"});
}

TEST(SettingsFileFuzz, AnyFileIsSavedWithTheProgramsOwnValues) {
    // On a file system in memory where there is one: the fault is in the
    // text, and thousands of synced saves would be slow on a disk.
    const QString memory = QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath();
    const TemporaryConfigHome home(memory);
    const QTemporaryDir scratch(memory + "/kairon-fuzz-XXXXXX");
    ConfFileSettingsStore store;
    const QString path = SettingsFilePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    store.WriteValues(kOwnValues);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray sound = written.readAll();

    for (int i = 0; i < kCases; ++i) {
        std::mt19937 random(kSeed + i);
        QByteArray text;
        switch (i % 3) {
            case 0: text = RandomBytes(random); break;
            case 1: text = RandomPieces(random); break;
            default: text = Mutated(random, sound); break;
        }
        SCOPED_TRACE(testing::Message() << "seed " << kSeed << ", case " << i << ", file "
                                        << testing::PrintToString(text.toStdString()));
        SaveAfter(store, path, text, scratch.filePath(QString("case-%1.conf").arg(i)));
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace kairon

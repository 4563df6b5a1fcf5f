/*
 * Asks the same contract of the file store and of the fake: types and text come back unchanged,
 * missing values read as empty, section spellings agree, removal stays inside its section, and bad
 * names are refused. The file store's own rules come next. It follows the config home of each
 * call, raises SettingsError with the path, leaves out unwritable lines with a single notice, and
 * refuses a value that would not read back. It also removes only the leftovers of a killed save,
 * sees each fast save at once, and is what the accessor falls back to.
 */
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <functional>
#include <memory>

#include "platform/settings/ConfFileSettingsStore.h"
#include "platform/settings/SettingsError.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/TemporaryConfigHome.h"

namespace kairon {
namespace {

// Gives an empty array when the file can't be opened, so a missing file compares as empty.
QByteArray FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same behaviour is asked of the settings file and of the fake that
// stands in for it in other tests.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<ISettingsStore>()> make;
};

// home_ is declared before store_, so each store is made while the test's own config home is in
// place.
class SettingsStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    TemporaryConfigHome home_;
    std::unique_ptr<ISettingsStore> store_ = GetParam().make();
};

// The last argument names each instance "File" or "Fake" in the test names.
INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreTest,
    ::testing::Values(StoreKind{"File", [] { return std::make_unique<ConfFileSettingsStore>(); }},
                      StoreKind{"Fake", [] { return std::make_unique<FakeSettingsStore>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SettingsStoreTest, ValuesComeBackWithTheirTypeAndTextUnchanged) {
    struct Case {
        const char* section;
        const char* name;
        QVariant value;
    };
    // Each case is one that INI text could easily distort: an empty text, a comma, a leading @,
    // spaces with ;=#, a tab and non-ASCII text, bytes with NUL and a newline at the root, and a
    // section ending in a separator.
    const Case cases[] = {
        {"Main", "AutoSaveTime", QString("5")},
        {"Main", "Empty", QString("")},
        {"Main", "Comma", QString("/home/a, b/x")},
        {"Main", "At", QString("@ByteArray(x)")},
        {"Main", "Quoted", QString("  \"spaced\" ;=# ")},
        {"Main", "Unicode", QString::fromUtf8("Проект ü\tz")},
        {"", "LastPrjActivTime", QByteArray("\x00\x01\xff\x7f,\n", 6)},
        {"Parameters\\Teacher\\", "SkipUnknown", QString("1")},
    };
    // Everything is written before anything is read, so each write must keep the values written
    // before it.
    for (const Case& c : cases) {
        if (c.value.typeId() == QMetaType::QByteArray)
            store_->WriteBytes(c.section, c.name, c.value.toByteArray());
        else
            store_->WriteString(c.section, c.name, c.value.toString());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QVariant> read = store_->Read(c.section, c.name);
        ASSERT_TRUE(read.has_value());
        // The type is compared on its own, so text never comes back as bytes, nor bytes as text.
        EXPECT_EQ(read->typeId(), c.value.typeId());
        EXPECT_EQ(*read, c.value);
        EXPECT_TRUE(store_->Contains(c.section, c.name));
    }
}

TEST_P(SettingsStoreTest, MissingValuesAndSectionsAreEmpty) {
    store_->WriteString("Main", "AutoSave", "1");
    EXPECT_FALSE(store_->Read("Main", "AutoSaveTime").has_value());
    // A section that was never written is simply missing; reading it does not throw.
    EXPECT_FALSE(store_->Read("Nowhere\\Deep", "AutoSave").has_value());
    EXPECT_FALSE(store_->Contains("Other", "AutoSave"));
    // Names are case-sensitive: one spelling per value.
    EXPECT_FALSE(store_->Read("Main", "autosave").has_value());
    EXPECT_FALSE(store_->Read("main", "AutoSave").has_value());
}

// SettingsGroupPath drops leading and trailing separators, so all three spellings reach one group.
TEST_P(SettingsStoreTest, SectionPathsWithOrWithoutTrailingSeparatorMeanOneSection) {
    store_->WriteString("Parameters\\Teacher\\", "SkipUnknown", "0");
    EXPECT_EQ(store_->Read("Parameters\\Teacher", "SkipUnknown"), QVariant(QString("0")));
    EXPECT_EQ(store_->Read("\\Parameters\\Teacher", "SkipUnknown"), QVariant(QString("0")));
}

// Removal goes by whole parts: "DialogsOld" starts with the same letters as "Dialogs" but is a
// different section.
TEST_P(SettingsStoreTest, RemoveSectionErasesItAndEverythingBelowOnly) {
    store_->WriteString("Dialogs\\SelStartComment", "DefaultAnswer", "6");
    store_->WriteString("Dialogs", "Top", "1");
    store_->WriteString("DialogsOld", "Kept", "1");
    store_->WriteString("Main", "Kept", "1");
    store_->WriteBytes("", "Kept", QByteArray("x"));

    store_->RemoveSection("Dialogs\\");

    EXPECT_FALSE(store_->Contains("Dialogs\\SelStartComment", "DefaultAnswer"));
    EXPECT_FALSE(store_->Contains("Dialogs", "Top"));
    EXPECT_TRUE(store_->Contains("DialogsOld", "Kept"));
    EXPECT_TRUE(store_->Contains("Main", "Kept"));
    EXPECT_TRUE(store_->Contains("", "Kept"));
    // Removing what isn't there is no error.
    EXPECT_NO_THROW(store_->RemoveSection("Forms"));
}

TEST_P(SettingsStoreTest, RejectsNamesThatWouldLandElsewhere) {
    EXPECT_THROW(store_->WriteString("Main", "", "1"), std::invalid_argument);
    EXPECT_THROW(store_->WriteString("Main", "a/b", "1"), std::invalid_argument);
    EXPECT_THROW(store_->WriteString("Main", "a\\b", "1"), std::invalid_argument);
    // "\\" and "" both come down to the root, which RemoveSection refuses.
    EXPECT_THROW(store_->RemoveSection("\\"), std::invalid_argument);
    EXPECT_THROW(store_->RemoveSection(""), std::invalid_argument);
}

TEST_P(SettingsStoreTest, ManyValuesAreWrittenAndReadInOneGo) {
    store_->WriteString("Forms\\fMain", "Left", "7");
    const SettingsValues values = {
        {"Main/AutoSaveTime", QString("5")},
        {"Database/AutoBkpFolder", QString("/a, b/")},
        {"Parameters/Teacher/SkipUnknown", QString("1")},
        {"LastPrjActivTime", QByteArray("\x00\x01\xff", 3)},
    };
    store_->WriteValues(values);

    SettingsValues expected = values;
    expected.insert("Forms/fMain/Left", QString("7"));  // written before, kept
    // The extra key "Main/Missing" is asked for and must be absent from the result, not present
    // with an empty value.
    EXPECT_EQ(store_->ReadValues(expected.keys() + QStringList{"Main/Missing"}), expected);
}

TEST_P(SettingsStoreTest, OnlyTextAndBytesAreWritten) {
    // A QVariant holding an int is neither text nor bytes; it throws and nothing is written.
    EXPECT_THROW(store_->WriteValues({{"Main/AutoSaveTime", QVariant(5)}}), std::invalid_argument);
    EXPECT_FALSE(store_->Contains("Main", "AutoSaveTime"));
}

class SettingsFileTest : public ::testing::Test {
protected:
    TemporaryConfigHome home_;
    ConfFileSettingsStore store_;
};

TEST_F(SettingsFileTest, LivesInTheConfigHomeWithSectionsAsNestedGroups) {
    // The file lies in the folder Quenmark under the config home and is named Kairon.conf.
    EXPECT_EQ(SettingsFilePath(), home_.Path() + "/Quenmark/Kairon.conf");
    store_.WriteString("Parameters\\ProjectLoader", "LastLoaded", "/home/u/p/work");
    store_.WriteString("Main", "AutoSave", "1");

    const QByteArray text = FileText(home_.Path() + "/Quenmark/Kairon.conf");
    // QSettings writes a nested group under its first part, with the rest of the path in the key,
    // so "Parameters\ProjectLoader" appears as [Parameters] with ProjectLoader\LastLoaded.
    EXPECT_TRUE(text.contains("[Parameters]\nProjectLoader\\LastLoaded=/home/u/p/work\n")) << text.data();
    EXPECT_TRUE(text.contains("[Main]\nAutoSave=1\n")) << text.data();
}

TEST_F(SettingsFileTest, FollowsTheConfigHomeOfEachCall) {
    store_.WriteString("Main", "AutoSave", "1");
    // A new config home is in place after the write; the store works out the path on each call, so
    // the old value is gone and a read creates no file.
    TemporaryConfigHome other;
    EXPECT_FALSE(store_.Read("Main", "AutoSave").has_value());
    EXPECT_FALSE(QFile::exists(other.Path() + "/Quenmark/Kairon.conf"));
}

TEST_F(SettingsFileTest, AFileThatCannotBeWrittenRaises) {
    // A file where the folder should be: the settings can't be written.
    QFile blocker(home_.Path() + "/Quenmark");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        store_.WriteString("Main", "AutoSave", "1");
        FAIL() << "no error";
    } catch (const SettingsError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "The settings could not be saved to " +
                                                   home_.Path() +
                                                   "/Quenmark/Kairon.conf: Not a directory");
    }
}

TEST_F(SettingsFileTest, AHandEditedTextWithAnUnquotedCommaReadsAsOneText) {
    ASSERT_TRUE(QDir().mkpath(home_.Path() + "/Quenmark"));
    QFile file(home_.Path() + "/Quenmark/Kairon.conf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // QSettings alone reads an unquoted comma as a list of two strings; the store must give the
    // single text.
    file.write("[Database]\nAutoBkpFolder=/a, b/\n");
    file.close();

    EXPECT_EQ(store_.Read("Database", "AutoBkpFolder"), QVariant(QString("/a, b/")));
    EXPECT_EQ(store_.ReadValues({"Database/AutoBkpFolder"}).value("Database/AutoBkpFolder"),
              QVariant(QString("/a, b/")));
}

// A save leaves out what it can't write back as it read it, keeps the rest
// and tells which lines it left out, once; the save itself succeeds.
TEST_F(SettingsFileTest, UnwritableLinesAreToldOnceWithFileAndLineAndTheRestIsSaved) {
    const struct {
        const char* name;
        QByteArray stray;  // lines 3 and on
        const char* lines;
    } cases[] = {
        {"words without equals", "edited by hand\n", "line 3"},
        {"a section without a name", "[]\nstray=1\n", "lines 3, 4"},
        {"a section without its bracket", "[abc\nstray=1\n", "lines 3, 4"},
        {"a section ending in a slash", "[a/]\nstray=1\n", "lines 3, 4"},
        {"a section with an empty part", "[a//b]\nstray=1\n", "lines 3, 4"},
        {"general spelled otherwise", "[%general]\nstray=1\n", "lines 3, 4"},
        {"a key ending in a slash", "stray/=2\n", "line 3"},
        {"a key without a name", "=stray\n", "line 3"},
        {"half a UTF-16 pair", "stray=\\xd800\n", "line 3"},
        {"a number that is no number",
         "stray=@Variant(\\0\\0\\0\\x6\\x7f\\xf8\\0\\0\\0\\0\\0\\x1)\n", "line 3"},
        {"a byte order mark inside", "\xEF\xBB\xBF\n[]\nstray=1\n", "lines 3, 4, 5"},
    };
    const QString path = home_.Path() + "/Quenmark/Kairon.conf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(home_.Path() + "/Quenmark"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A second [Main] follows the stray lines, so the value after them must survive their
        // removal.
        file.write("[Main]\nAutoSave=1\n" + c.stray + "[Main]\nAutoSaveTime=7\n");
        file.close();
        QStringList told;
        SetSettingsNotices([&](const QString& text) { told.append(text); });
        // The guard clears the notice hook even when an ASSERT leaves the loop early.
        const auto unset = qScopeGuard([] { SetSettingsNotices({}); });
        // Reading works despite the stray lines; they are left out only when the file is saved.
        EXPECT_EQ(store_.Read("Main", "AutoSaveTime"), QVariant(QString("7")));

        store_.WriteValues({{"Main/SlowComputer", QString("1")}});
        // There is one notice per save, whatever number of lines it leaves out.
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0], "The settings were saved to " + path +
                               " without the lines that could not be read or written back (" +
                               c.lines + ").");
        EXPECT_FALSE(FileText(path).contains("stray")) << FileText(path).data();
        const SettingsValues values =
            store_.ReadValues({"Main/AutoSave", "Main/AutoSaveTime", "Main/SlowComputer"});
        EXPECT_EQ(values.value("Main/AutoSave"), QVariant(QString("1")));
        EXPECT_EQ(values.value("Main/AutoSaveTime"), QVariant(QString("7")));
        EXPECT_EQ(values.value("Main/SlowComputer"), QVariant(QString("1")));

        // The file just saved is clean, so this save tells nothing and leaves no scratch copy
        // beside the file.
        store_.WriteString("Main", "SlowComputer", "0");
        EXPECT_EQ(told.size(), 1) << "nothing left to tell";
        const QStringList left = QDir(home_.Path() + "/Quenmark").entryList(QDir::Files);
        EXPECT_EQ(left, QStringList{"Kairon.conf"});
    }
}

// A value of the program's own that a write would not give back is a
// failure, which names it; the file stays as it was.
TEST_F(SettingsFileTest, AValueThatDoesNotReadBackIsAFailure) {
    store_.WriteString("Main", "AutoSave", "1");
    const QByteArray before = FileText(SettingsFilePath());
    try {
        // A lone high surrogate can't survive the write, so the save stops before the file is
        // replaced.
        store_.WriteString("Main", "Half", QString(QChar(0xD800)));
        FAIL() << "no error";
    } catch (const SettingsError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "The settings could not be saved to " + SettingsFilePath() +
                      ": the value of 'Main/Half' does not read back as it was written");
    }
    EXPECT_EQ(FileText(SettingsFilePath()), before);
    EXPECT_EQ(QDir(home_.Path() + "/Quenmark").entryList(QDir::Files), QStringList{"Kairon.conf"});
}

// A process killed inside a save leaves its scratch copy and what QSettings
// made beside it while writing it (its lock, its own temporary copy); the
// next start removes them, and nothing else.
TEST_F(SettingsFileTest, TheLeftoversOfAKilledSaveAreRemoved) {
    const QString folder = home_.Path() + "/Quenmark/";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Five are expected to go: the saving-a1B2c3 copy and its lock, and the three files beside
    // saving-Zz9Zz9. Kept are the file itself, its own lock, "saving-short", notes.lock and the
    // folder named like a copy.
    const QStringList planted{"Kairon.conf",
                              "Kairon.conf.saving-a1B2c3",
                              "Kairon.conf.saving-a1B2c3.lock",
                              "Kairon.conf.saving-Zz9Zz9.lock",
                              "Kairon.conf.saving-Zz9Zz9.Qw3rTy",
                              "Kairon.conf.saving-Zz9Zz9.lock.rmlock",
                              "Kairon.conf.lock",
                              "Kairon.conf.saving-short",
                              "notes.lock"};
    for (const QString& name : planted) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(folder + "Kairon.conf.saving-Fo1der"));
    EXPECT_EQ(RemoveSettingsLeftovers(), 5);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"Kairon.conf", "Kairon.conf.lock", "Kairon.conf.saving-Fo1der",
                           "Kairon.conf.saving-short", "notes.lock"}));
}

// QSettings takes a file it read before for unchanged while its size and
// its time of change to the millisecond are the same; the file system's
// clock moves in steps of some milliseconds, and in memory a save takes
// less than one.
TEST(SettingsFileSaves, EachIsReadAtOnceThoughTheyComeWithinOneStepOfTheClock) {
    // The file lives in memory where that is possible, so that saves come faster than the clock's
    // step.
    const TemporaryConfigHome home(QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath());
    ConfFileSettingsStore store;
    for (int i = 0; i < 100; ++i) {
        // Each value is one digit, so the file's size never changes, and consecutive saves always
        // differ in value.
        const QString value = QString::number(i % 10);
        store.WriteString("Main", "AutoSaveTime", value);
        ASSERT_EQ(store.Read("Main", "AutoSaveTime"), QVariant(value)) << "save " << i;
    }
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadRaisesInsteadOfLookingEmpty) {
    // A folder at the file's path can't be read, and that must throw rather than look like a file
    // without settings.
    ASSERT_TRUE(QDir().mkpath(home_.Path() + "/Quenmark/Kairon.conf"));  // a folder
    EXPECT_THROW(store_.Read("Main", "AutoSave"), SettingsError);
}

TEST(SettingsStoreAccessor, InstallsAndRestores) {
    FakeSettingsStore fake;
    {
        // The installed fake holds only for this scope; afterwards the accessor gives the file
        // store again.
        ScopedSettingsStore installed(fake);
        EXPECT_EQ(&SettingsStore(), &fake);
    }
    EXPECT_NE(dynamic_cast<ConfFileSettingsStore*>(&SettingsStore()), nullptr);
}

}  // namespace
}  // namespace kairon

/*
 * Tests TConfStore against a fake settings store that the fixture installs, and against the real
 * file-backed store wherever file contents, atomic replacement or hand editing matter. Each test
 * makes stores through MakeStore, inside a temporary configuration home, so the autostart entry
 * and the settings file land in a scratch folder. Saved values are compared key by key through
 * ExpectValues, which reports every mismatched or missing key. A small inotify wrapper counts what
 * happens to the settings file, to show that one Save is a single rename and one Load a single
 * open.
 */
#include "tracking/ConfStore.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

#include "base/testing/RecordingUserMessages.h"
#include "platform/autostart/DesktopEntry.h"
#include "platform/autostart/StartupShortcut.h"
#include "platform/settings/ConfFileSettingsStore.h"
#include "platform/settings/SettingsError.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/TemporaryConfigHome.h"

namespace kairon {
namespace {

const QString kProjects = "/home/u/Kairon/Projects/";
const QString kLauncherFolder = "/opt/kairon/bin/";

using Values = QMap<QString, QVariant>;

// Every stored setting with the text that an empty store saves, by full key.
const Values& DefaultTexts() {
    // The IndicatorX text assumes the fixture's screen width of 1920. The date-time entry is 8
    // zero bytes, the stored form of the default 0.
    static const Values texts = {
        {"Main/SlowComputer", "0"},
        {"Main/DumbMode", "1"},
        {"Main/HideUnknown", "1"},
        {"Main/AutoSave", "1"},
        {"Main/AutoSaveTime", "5"},
        {"Main/BdgMsgTime", "24"},
        {"Main/NotShowApplyChages", "0"},
        {"Main/ShowTeacher", "0"},
        {"Main/UseAutogroups", "1"},
        {"Main/WorkMode", "1"},
        {"Main/AnimatedTryIcon", "1"},
        {"Main/ProjectFile", "/home/u/Kairon/Projects/default"},
        {"Main/ShowQuickInfo", "1"},
        {"Parameters/Teacher/SkipUnknown", "1"},
        {"Parameters/Teacher/SkipAutogrouped", "1"},
        {"Indicator/ckHidePause", "1"},
        {"Indicator/HidePause", "20"},
        {"Indicator/HideDiff", "0"},
        {"Indicator/ShowForUnknown", "0"},
        {"Indicator/Transp", "90"},
        {"Indicator/ckTransp", "0"},
        {"Indicator/DockLineColor", "255"},
        {"Indicator/IndicatorX", "1670"},  // screen width 1920 - 250
        {"Indicator/IndicatorY", "50"},
        {"Indicator/HideIndicator", "0"},
        {"Other/MDBVersion", "1"},
        {"Other/TraceUnknownApps", "0"},
        {"Other/autoGrpOnOtherApp", "0"},
        {"Other/PrjChangeSnd", "1"},
        {"Other/PrjChangeSndFile", "prchange.wav"},
        {"Other/PrjChangeMessage", "0"},
        {"Other/AutoDeactivate", "1"},
        {"Other/AutoDeactivateTimer", "30"},
        {"Other/DelayPrjSwitching", "1"},
        {"Other/DelayPrjSwtKeys", "20"},
        {"Other/PauseOnScreensaver", "1"},
        {"Other/ToStopTracking", "1"},
        {"Other/StopTrackingTime", "180"},
        {"Database/AutoBackup", "1"},
        {"Database/AutoBkpFolder", "/home/u/Kairon/Projects/"},
        {"Database/AutoBkpCount", "5"},
        {"Database/AutoBkpWeekly", "1"},
        {"Database/AutoBkpDaily", "1"},
        {"Database/MaxLogSize", "0"},
        {"Database/LastTruncDate", "0"},
        {"Database/TruncEveryDays", "7"},
        {"LastPrjActivTime", QByteArray(8, '\0')},
    };
    return texts;
}

// Full key "Parameters/Teacher/SkipUnknown" -> section and name.
QString SectionOf(const QString& key) { return key.left(std::max<qsizetype>(key.lastIndexOf('/'), 0)); }
QString NameOf(const QString& key) { return key.mid(key.lastIndexOf('/') + 1); }

// Byte values and texts are written through different store calls, so each keeps its type when
// read back.
void Store(ISettingsStore& store, const Values& values) {
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it->typeId() == QMetaType::QByteArray)
            store.WriteBytes(SectionOf(it.key()), NameOf(it.key()), it->toByteArray());
        else
            store.WriteString(SectionOf(it.key()), NameOf(it.key()), it->toString());
    }
}

std::string Describe(const QVariant& value) {
    if (!value.isValid()) return "(missing)";
    if (value.typeId() == QMetaType::QByteArray) return "bytes " + value.toByteArray().toHex().toStdString();
    return "\"" + value.toString().toStdString() + "\"";
}

// Checks the union of both key sets, so both extra keys and missing keys are reported; the type is
// compared as well, so a text "1" does not match bytes of the same content.
void ExpectValues(const Values& actual, const Values& expected) {
    QStringList keys = actual.keys() + expected.keys();
    keys.removeDuplicates();
    for (const QString& key : keys) {
        const QVariant a = actual.value(key);
        const QVariant e = expected.value(key);
        if (a.typeId() != e.typeId() || a != e)
            ADD_FAILURE() << key.toStdString() << ": " << Describe(a) << ", expected " << Describe(e);
    }
}

std::string FileText(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty string, so a comparison still works when the
    // file was never written.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class ConfStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<TConfStore> MakeStore() {
        // The lambda reads screenWidth_ at each load, so a test can change the width after the
        // store is made and the next Load will see it.
        return std::make_unique<TConfStore>(kProjects, [this] { return screenWidth_; },
                                            kLauncherFolder);
    }
    QString EntryPath() const { return home_.Path() + "/autostart/TMPR Loader.desktop"; }

    int screenWidth_ = 1920;
    TemporaryConfigHome home_;
    RecordingUserMessages messages_;
    FakeSettingsStore fake_;
    // Members are built in declaration order, so fake_ exists before installed_ takes it, and
    // installed_ is destroyed before fake_.
    ScopedSettingsStore installed_{fake_};
};

TEST_F(ConfStoreTest, AnEmptyStoreGivesTheDefaultsAndSavingWritesEverySetting) {
    auto conf = MakeStore();
    EXPECT_FALSE(conf->Autostart);
    EXPECT_EQ(conf->LastPrjActivTime, 0.0);
    EXPECT_TRUE(conf->ToStopTracking());
    EXPECT_EQ(conf->StopTrackingTime(), 180);
    EXPECT_TRUE(conf->PauseOnScreensaver());
    // The load reads the store but writes nothing into it.
    EXPECT_TRUE(fake_.Values().isEmpty()) << "loading writes nothing";

    conf->Save();
    ExpectValues(fake_.Values(), DefaultTexts());
    // No entry is created because Autostart is false and no entry existed.
    EXPECT_FALSE(QFileInfo::exists(EntryPath()));
}

TEST_F(ConfStoreTest, EverySettingIsLoadedFromItsPlaceInTheSettingsFile) {
    // A value other than the default for each setting, kept in the real file.
    Values stored;
    // A value that differs from the default is derived for every key. Number defaults written as
    // "0" or "1" are flipped as if they were flags (WorkMode 1 becomes 0, LastTruncDate 0 becomes
    // 1); other numbers get +1 and texts a suffix, and all of these stay inside their ranges.
    for (auto it = DefaultTexts().begin(); it != DefaultTexts().end(); ++it) {
        const QString text = it->toString();
        bool isNumber = false;
        const int number = text.toInt(&isNumber);
        if (it->typeId() == QMetaType::QByteArray)
            stored[it.key()] = QByteArray::fromHex("000000000000f03f");  // 1.0
        else if (text == "0" || text == "1")
            stored[it.key()] = text == "0" ? "1" : "0";
        else if (isNumber)
            stored[it.key()] = QString::number(number + 1);
        else
            stored[it.key()] = text + "-x";
    }
    // The values go through the real file store, so the keys are proved to be read from their
    // places in the file.
    ConfFileSettingsStore file;
    Store(file, stored);
    SetSettingsStore(&file);
    auto conf = MakeStore();
    EXPECT_EQ(conf->LastPrjActivTime, 1.0);
    EXPECT_EQ(conf->WorkMode, 0);

    // Saving into the fake store and comparing with the input proves that every setting
    // round-trips under its own key.
    SetSettingsStore(&fake_);
    conf->Save();
    ExpectValues(fake_.Values(), stored);
}

TEST_F(ConfStoreTest, StoredTextsAreReadByTheSettingsType) {
    struct Case {
        const char* key;
        const char* stored;
        const char* saved;
    };
    const Case cases[] = {
        {"Main/WorkMode", "7", "1"},          {"Main/WorkMode", "0", "0"},
        {"Main/WorkMode", "1", "1"},          {"Main/WorkMode", "abc", "1"},
        {"Main/AutoSaveTime", "abc", "5"},    {"Main/AutoSaveTime", "", "5"},
        {"Main/AutoSaveTime", "-2", "5"},     {"Main/SlowComputer", "2", "1"},
        {"Main/SlowComputer", "-1", "1"},     {"Main/DumbMode", "0", "0"},
        {"Main/DumbMode", "yes", "1"},        {"Other/ToStopTracking", "0", "0"},
        {"Other/StopTrackingTime", "x", "180"}, {"Other/StopTrackingTime", "60", "60"},
        {"Main/ProjectFile", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        // A fresh fake store per case, installed only for this loop pass, keeps the cases apart.
        FakeSettingsStore store;
        ScopedSettingsStore installed(store);
        Store(store, {{c.key, QString(c.stored)}});
        // The value saved back shows what the load made of the stored text.
        MakeStore()->Save();
        EXPECT_EQ(store.Values().value(c.key).toString().toStdString(), c.saved);
    }
}

TEST_F(ConfStoreTest, LastPrjActivTimeIsALittleEndianDouble) {
    auto conf = MakeStore();
    conf->SetLastPrjActivTime(45292.75);
    conf->Save();
    // The expected bytes are the little-endian form that EncodeDateTime produces.
    EXPECT_EQ(fake_.Values().value("LastPrjActivTime").toByteArray().toHex(), "00000000981de640");
    // A second store reads the bytes back to the same double, with no rounding.
    EXPECT_EQ(MakeStore()->LastPrjActivTime, 45292.75);
}

TEST_F(ConfStoreTest, AValueOfTheWrongTypeFailsTheLoadAndNothingIsWritten) {
    struct Case {
        const char* key;
        QVariant value;
    };
    const Case cases[] = {
        {"LastPrjActivTime", QByteArray(4, '\x01')},
        {"LastPrjActivTime", QByteArray(9, '\x01')},
        {"LastPrjActivTime", QString("45292")},
        {"Main/AutoSaveTime", QByteArray("5")},
        {"Other/ToStopTracking", QByteArray("1")},
        {"Database/AutoBkpFolder", QByteArray("/backups")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        FakeSettingsStore store;
        ScopedSettingsStore installed(store);
        // WriteRaw stores the value with exactly its own type, which the typed writers used
        // elsewhere could not produce for these cases.
        store.WriteRaw(SectionOf(c.key), NameOf(c.key), c.value);
        const Values before = store.Values();
        try {
            // The constructor's Load raises, so no store object is ever made.
            MakeStore();
            ADD_FAILURE() << "no error";
        } catch (const SettingsError& e) {
            EXPECT_EQ(e.what(), "Invalid data type for '" + NameOf(c.key).toStdString() + "'");
        }
        // A failed load must leave the store exactly as it was.
        ExpectValues(store.Values(), before);
    }
}

TEST_F(ConfStoreTest, AStoreWhoseLoadFailedIsNeverSaved) {
    const QString path = home_.Path() + "/Quenmark/Kairon.conf";
    ConfFileSettingsStore file;
    SetSettingsStore(&file);
    auto conf = MakeStore();
    conf->AutoSaveTime = 9;
    // This first save creates the real file that the rest of the test breaks.
    conf->Save();

    // Broken behind the store's back; the next load fails.
    file.WriteBytes("", "LastPrjActivTime", QByteArray(4, '\0'));
    conf->AutoSaveTime = 11;
    EXPECT_THROW(conf->Load(), SettingsError);
    const std::string afterFailure = FileText(path);
    // fLoadFailed is still set, so this Save, and the destruction below, must leave the file byte
    // for byte as it was.
    conf->Save();
    EXPECT_EQ(FileText(path), afterFailure);
    conf.reset();
    EXPECT_EQ(FileText(path), afterFailure);
    // The failure comes back only as an exception; no message is shown to the user.
    EXPECT_TRUE(messages_.messages.isEmpty());

    // Made anew, it fails at once and leaves the file as it is.
    EXPECT_THROW(MakeStore(), SettingsError);
    EXPECT_EQ(FileText(path), afterFailure);
}

TEST_F(ConfStoreTest, NumbersOutsideTheirRangeReadAsTheDefault) {
    struct Case {
        const char* key;
        const char* stored;
        const char* loaded;
    };
    const Case cases[] = {
        // A timer period of 0 or less, or one whose milliseconds overflow.
        {"Main/AutoSaveTime", "0", "5"},
        {"Main/AutoSaveTime", "1", "1"},
        {"Main/AutoSaveTime", "35791", "35791"},
        {"Main/AutoSaveTime", "35792", "5"},
        {"Main/AutoSaveTime", "99999999999", "5"},
        {"Other/StopTrackingTime", "-1", "180"},
        {"Other/StopTrackingTime", "0", "180"},
        {"Other/StopTrackingTime", "1", "1"},
        {"Other/StopTrackingTime", "86400", "86400"},
        {"Other/StopTrackingTime", "86401", "180"},
        {"Other/AutoDeactivateTimer", "0", "30"},
        {"Other/AutoDeactivateTimer", "1", "1"},
        {"Database/TruncEveryDays", "0", "7"},
        {"Database/TruncEveryDays", "1", "1"},
        // Counts and thresholds.
        {"Other/DelayPrjSwtKeys", "-1", "20"},
        {"Other/DelayPrjSwtKeys", "0", "0"},
        {"Database/AutoBkpCount", "0", "5"},
        {"Database/AutoBkpCount", "1", "1"},
        {"Database/AutoBkpCount", "10", "10"},
        {"Database/AutoBkpCount", "11", "5"},
        {"Indicator/HidePause", "-1", "20"},
        {"Main/BdgMsgTime", "-1", "24"},
        // A day number from 1899-12-30 to 9999-12-31.
        {"Database/LastTruncDate", "-1", "0"},
        {"Database/LastTruncDate", "2958465", "2958465"},
        {"Database/LastTruncDate", "2958466", "0"},
        // The indicator: a percentage, a colour and a position on an X11 screen.
        {"Indicator/Transp", "-1", "90"},
        {"Indicator/Transp", "100", "100"},
        {"Indicator/Transp", "101", "90"},
        {"Indicator/DockLineColor", "16777215", "16777215"},
        {"Indicator/DockLineColor", "16777216", "255"},
        {"Indicator/DockLineColor", "-1", "255"},
        {"Indicator/IndicatorX", "-32768", "-32768"},
        {"Indicator/IndicatorX", "-32769", "1670"},
        {"Indicator/IndicatorY", "32767", "32767"},
        {"Indicator/IndicatorY", "32768", "50"},
        // Every number means something.
        {"Other/MDBVersion", "-5", "-5"},
        {"Database/MaxLogSize", "-1", "-1"},
        {"Database/MaxLogSize", "9", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        FakeSettingsStore store;
        ScopedSettingsStore installed(store);
        Store(store, {{c.key, QString(c.stored)}});
        MakeStore()->Save();
        EXPECT_EQ(store.Values().value(c.key).toString().toStdString(), c.loaded);
    }
}

TEST_F(ConfStoreTest, ADateTimeThatIsNoMomentReadsAsZero) {
    const struct {
        double stored;
        double loaded;
    } cases[] = {
        {std::nan(""), 0},      {INFINITY, 0},           {-INFINITY, 0},
        {1e300, 0},             {2958466.0, 0},          {-693594.0, 0},
        {2958465.99, 2958465.99}, {-693593.0, -693593.0}, {45292.75, 45292.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        FakeSettingsStore store;
        ScopedSettingsStore installed(store);
        QByteArray bytes(8, '\0');
        qToLittleEndian(std::bit_cast<quint64>(c.stored), bytes.data());
        store.WriteBytes("", "LastPrjActivTime", bytes);
        EXPECT_EQ(MakeStore()->LastPrjActivTime, c.loaded);
    }
}

TEST_F(ConfStoreTest, DestructionWritesNothing) {
    // The temporary store is destroyed at the end of this statement, with its change unsaved.
    MakeStore()->IndicatorX = 12;
    EXPECT_TRUE(fake_.Values().isEmpty());
}

TEST_F(ConfStoreTest, AFailedSaveRaises) {
    ConfFileSettingsStore file;
    SetSettingsStore(&file);
    auto conf = MakeStore();
    // A file where the settings folder should be.
    QFile blocker(home_.Path() + "/Quenmark");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(conf->Save(), SettingsError);
}

TEST_F(ConfStoreTest, AnAutostartEntryThatCannotBeWrittenCostsNoValue) {
    // A file where the autostart folder should be.
    QFile blocker(home_.Path() + "/autostart");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto conf = MakeStore();
    conf->Autostart = true;
    conf->ShowTeacher = !conf->ShowTeacher;
    const bool changed = conf->ShowTeacher;

    // Save writes the values before it touches the entry, so they are already stored when
    // AutostartError is raised.
    EXPECT_THROW(conf->Save(), AutostartError);

    // A new store reads the fake, which proves the changed value was saved.
    EXPECT_EQ(MakeStore()->ShowTeacher, changed);
}

// What happens to one file of a folder, as the kernel reports it.
class FileWatch {
public:
    FileWatch(const QString& folder, QString name)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), name_(std::move(name)) {
        // The folder, not the file, is watched, because an atomic save replaces the file with a
        // new inode that a watch on the old file would miss.
        inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                          IN_MOVED_TO | IN_MODIFY | IN_OPEN);
    }
    ~FileWatch() { close(fd_); }

    struct Counts {
        int replaced = 0;        // another file renamed onto it
        int writtenInPlace = 0;  // written to under its own name
        int opened = 0;
    };
    // The events since the last call; the kernel queues them before the
    // call that caused them returns.
    Counts Take() {
        Counts counts;
        alignas(inotify_event) char buffer[16384];
        ssize_t length;
        // Each read can hold several events, and each event is a fixed header followed by a name
        // of event->len bytes, so the offset advances by both.
        while ((length = read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events without a name concern the folder itself and are skipped; only the named
                // file is counted.
                if (event->len > 0 && QFile::decodeName(event->name) == name_) {
                    if (event->mask & IN_MOVED_TO) ++counts.replaced;
                    if (event->mask & IN_MODIFY) ++counts.writtenInPlace;
                    if (event->mask & IN_OPEN) ++counts.opened;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return counts;
    }

private:
    int fd_;
    QString name_;
};

TEST_F(ConfStoreTest, OneSaveIsOneAtomicReplacementOfTheFileAndOneLoadOneRead) {
    ConfFileSettingsStore file;
    SetSettingsStore(&file);
    auto conf = MakeStore();
    // This first save creates the settings folder, which must exist before FileWatch can watch it.
    conf->Save();
    // A value from another part of the program, written outside TConfStore's keys, must survive
    // the next Save.
    file.WriteString("Forms\\fMain", "Left", "100");  // another part's value

    FileWatch watch(home_.Path() + "/Quenmark", "Kairon.conf");
    conf->AutoSaveTime = 9;
    conf->LastPrjActivTime = 45292.75;
    conf->Save();
    const FileWatch::Counts saved = watch.Take();
    // One rename onto the file and no write under its own name means the file is never half
    // written.
    EXPECT_EQ(saved.replaced, 1);
    EXPECT_EQ(saved.writtenInPlace, 0);
    EXPECT_EQ(file.Read("Forms\\fMain", "Left"), QVariant(QString("100")));

    const auto loaded = MakeStore();
    EXPECT_EQ(loaded->AutoSaveTime, 9);
    EXPECT_EQ(loaded->LastPrjActivTime, 45292.75);
    // At most one open of the file shows that the load reads every setting in one go.
    EXPECT_LE(watch.Take().opened, 1);
}

TEST_F(ConfStoreTest, ATextEditedByHandWithACommaIsReadAsOneText) {
    const QString path = home_.Path() + "/Quenmark/Kairon.conf";
    QDir().mkpath(home_.Path() + "/Quenmark");
    {
        QFile edited(path);
        ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
        // The hand-edited texts contain commas; PrjChangeSndFile also has two spaces after its
        // comma.
        edited.write("[Database]\nAutoBkpFolder=/a, b/\n[Other]\nPrjChangeSndFile=x.wav,  y.wav\n");
    }
    ConfFileSettingsStore file;
    SetSettingsStore(&file);
    auto conf = MakeStore();
    // Each text comes back as a single string; the expectation below shows PrjChangeSndFile with
    // one space after the comma.
    EXPECT_EQ(conf->AutoBkpFolder, "/a, b/");
    EXPECT_EQ(conf->PrjChangeSndFile, "x.wav, y.wav");

    conf->Save();
    // The text survives a save and a second load unchanged.
    EXPECT_EQ(MakeStore()->AutoBkpFolder, "/a, b/");
}

TEST_F(ConfStoreTest, ResetPositionsRestoresTheIndicatorDefaultsAndForgetsPlacements) {
    fake_.WriteString("Forms\\fMain", "Left", "100");
    fake_.WriteString("Dialogs\\StartTask", "DefaultAnswer", "6");
    auto conf = MakeStore();
    conf->ckTransp = true;
    conf->Transp = 40;
    conf->DockLineColor = 0xff0000;
    conf->IndicatorX = 10;
    conf->IndicatorY = 20;
    conf->HideIndicator = true;
    conf->AutoSaveTime = 9;
    // The new width only affects the reload in ResetPositions: 1280 - 250 gives the expected
    // IndicatorX of 1030.
    screenWidth_ = 1280;

    conf->ResetPositions();

    EXPECT_FALSE(conf->ckTransp);
    EXPECT_EQ(conf->Transp, 90);
    EXPECT_EQ(conf->DockLineColor, 255);
    EXPECT_EQ(conf->IndicatorX, 1030);
    EXPECT_EQ(conf->IndicatorY, 50);
    EXPECT_FALSE(conf->HideIndicator);
    // The saved value of a setting outside the indicator section is read back unchanged.
    EXPECT_EQ(conf->AutoSaveTime, 9);  // saved first, read back
    EXPECT_FALSE(fake_.Contains("Forms\\fMain", "Left"));
    EXPECT_FALSE(fake_.Contains("Indicator", "Transp"));
    // Only the placements and the indicator section are erased; the remembered dialog answers
    // stay.
    EXPECT_TRUE(fake_.Contains("Dialogs\\StartTask", "DefaultAnswer"));
}

TEST_F(ConfStoreTest, EnableAllQuestionsForgetsTheAnswersAndSavesTheFlagLater) {
    fake_.WriteString("Main", "NotShowApplyChages", "1");
    fake_.WriteString("Dialogs\\StartTask", "DefaultAnswer", "6");
    fake_.WriteString("Dialogs\\DeleteComment", "DefaultAnswer", "7");
    auto conf = MakeStore();
    ASSERT_TRUE(conf->NotShowApplyChages);

    conf->EnableAllQuestions();
    EXPECT_FALSE(conf->NotShowApplyChages);
    EXPECT_FALSE(fake_.Contains("Dialogs\\StartTask", "DefaultAnswer"));
    EXPECT_FALSE(fake_.Contains("Dialogs\\DeleteComment", "DefaultAnswer"));
    // The flag in the store still holds the old "1" until the next Save.
    EXPECT_EQ(fake_.Values().value("Main/NotShowApplyChages"), QVariant(QString("1")));

    conf->Save();
    EXPECT_EQ(fake_.Values().value("Main/NotShowApplyChages"), QVariant(QString("0")));
}

TEST_F(ConfStoreTest, AutostartKeepsTheLaunchersEntryInStep) {
    auto conf = MakeStore();
    ASSERT_FALSE(conf->Autostart);

    conf->Autostart = true;
    conf->Save();
    // The entry points at the launcher folder joined with the launcher's file name.
    EXPECT_EQ(FileText(EntryPath()),
              ApplicationEntryText("/opt/kairon/bin/tmprloader", "TMPR Loader").toStdString());
    EXPECT_TRUE(MakeStore()->Autostart);

    // Saving with no change leaves the entry untouched.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile entry(EntryPath());
        ASSERT_TRUE(entry.open(QIODevice::ReadWrite));
        ASSERT_TRUE(entry.setFileTime(old, QFileDevice::FileModificationTime));
    }
    conf->Save();
    // Save rewrites the entry only when its existence differs from Autostart, so the modification
    // time stays.
    EXPECT_EQ(QFileInfo(EntryPath()).lastModified(), old);

    conf->Autostart = false;
    conf->Save();
    // Autostart false removes the entry, and the next store reads that as false.
    EXPECT_FALSE(QFileInfo::exists(EntryPath()));
    EXPECT_FALSE(MakeStore()->Autostart);
}

}  // namespace
}  // namespace kairon

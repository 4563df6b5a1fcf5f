/*
 * Checks start-up and the orderly end of the process globals against a store that counts settings
 * writes and can fail them. Each fixture test points XDG_DATA_HOME and XDG_CONFIG_HOME into a
 * fresh temporary folder, so folders and the settings file land there, and TearDown finalizes
 * whatever the test left running. Failure tests set failWrites only after InitVariables, so
 * start-up succeeds and just the later saves fail. RecordingUserMessages captures what the user
 * would be told, so the tests can count reports.
 */
#include "tracking/Variables.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/Assert.h"
#include "base/ProcessLibrary.h"
#include "base/testing/RecordingUserMessages.h"
#include "platform/settings/SettingsError.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/FakeSettingsStore.h"
#include "tracking/HookGlobals.h"
#include "tracking/LostRecords.h"
#include "tracking/ProductInfo.h"
#include "tracking/ProgramTracking.h"
#include "tracking/ProjectLoader.h"

namespace kairon {
namespace {

// Counts every write, so a save that should not happen shows; fails every
// write when asked to.
class CountingSettingsStore final : public ISettingsStore {
public:
    // Reads pass through uncounted; only the two write methods call Count.
    std::optional<QVariant> Read(const QString& s, const QString& n) const override {
        return store.Read(s, n);
    }
    bool Contains(const QString& s, const QString& n) const override { return store.Contains(s, n); }
    void WriteString(const QString& s, const QString& n, const QString& v) override {
        Count();
        store.WriteString(s, n, v);
    }
    void WriteBytes(const QString& s, const QString& n, const QByteArray& v) override {
        Count();
        store.WriteBytes(s, n, v);
    }
    // Count runs before the write is forwarded, so a failing write neither reaches the fake store
    // nor raises writes; the thrown text is what the tests expect the user to see.
    void Count() {
        if (failWrites)
            throw SettingsError(
                "The settings could not be saved to Kairon.conf: Permission denied");
        ++writes;
    }
    void RemoveSection(const QString& s) override { store.RemoveSection(s); }

    FakeSettingsStore store;
    int writes = 0;
    bool failWrites = false;
};

// Only the element after the program name counts, compared case-blind and with the dash: "nopos",
// or "-nopos" in a later place, leaves positions restored.
TEST(RestorePositions, OnlyAFirstArgumentNoposInAnyCaseTurnsItOff) {
    const struct {
        QStringList arguments;
        bool restore;
    } cases[] = {
        {{"kairon"}, true},
        {{"kairon", "-NOPOS"}, false},
        {{"kairon", "-nopos"}, false},
        {{"kairon", "-NoPos", "x"}, false},
        {{"kairon", "x", "-nopos"}, true},
        {{"kairon", "nopos"}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RestorePositionsFor(c.arguments), c.restore) << c.arguments.join(' ').toStdString();
}

TEST(VersionTitle, NamesTheProductItsVersionAndEdition) {
    EXPECT_EQ(GetVersionTitle(), "Tempiro Desk Chronicle 1.0 Pro");
}

class VariablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenCommonArea();
        // Set before any InitVariables, as the program folder and the settings file are located
        // from these: see the "data" and "config" paths the tests expect.
        qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
    }
    void TearDown() override {
        // Finalizing twice does nothing, so this runs harmlessly after tests that finalized
        // themselves and releases the globals of tests that stopped early.
        FinalizeVariables();
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
    // The default arguments keep positions restored; the width 1280 is what IndicatorX is derived
    // from.
    StartupEnvironment Environment(QStringList arguments = {"kairon"}) const {
        // The build tree's program folder, beside its shipped data.
        return {arguments, BuildTreePath(KAIRON_BUILD_BIN), [] { return 1280; }};
    }

    QTemporaryDir root;
    CountingSettingsStore settings;
    ScopedSettingsStore installed{settings};
};

TEST_F(VariablesTest, InitMakesFoldersAndGlobals) {
    InitVariables(Environment({"kairon", "-nopos"}));
    EXPECT_EQ(ProgramFolder, root.filePath("data") + "/Quenmark/Kairon/");
    for (const QString& folder :
         {ProjectsFolder, ElLibsFolder, DocsFolder, TemplatesFolder, AutoGrpFolder}) {
        EXPECT_TRUE(folder.startsWith(ProgramFolder) && folder.endsWith('/'));
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    }
    EXPECT_FALSE(RestorePositions);
    EXPECT_EQ(OwnProcessId, static_cast<uint32_t>(QCoreApplication::applicationPid()));
    ASSERT_NE(fConf, nullptr);
    // IndicatorX is taken from the ScreenWidth callback: 1280 - 250 = 1030.
    EXPECT_EQ(fConf->IndicatorX, 1280 - 250);
    EXPECT_NE(AppErrorHandler, nullptr);
    ASSERT_NE(ElementLib, nullptr);
    // The published library, this global and the loader's library are one object, owned by the
    // loader.
    EXPECT_EQ(ElementLibrary(), ElementLib);
    EXPECT_NE(ElementLib->FindByID(kUnknownElementID), nullptr);
    // Tracking runs: the start-up project is open, the hook bound.
    ASSERT_NE(ProjectLoader, nullptr);
    EXPECT_EQ(&ProjectLoader->Library(), ElementLib);
    EXPECT_TRUE(ProjectLoader->IsLoaded());
    EXPECT_NE(ProjectLoader->Finder(), nullptr);
    EXPECT_NE(HookProcessor, nullptr);
    EXPECT_NE(AppBase, nullptr);
    EXPECT_FALSE(HintsList.isEmpty());
}

TEST_F(VariablesTest, SecondFinalizeSavesAndFreesNothing) {
    InitVariables(Environment());
    // Start-up writes no settings, so every write counted below comes from finalizing.
    EXPECT_EQ(settings.writes, 0);
    EXPECT_TRUE(FinalizeVariables());
    EXPECT_GT(settings.writes, 0);
    EXPECT_EQ(fConf, nullptr);
    EXPECT_EQ(AppErrorHandler, nullptr);
    EXPECT_EQ(ElementLib, nullptr);
    EXPECT_EQ(ElementLibrary(), nullptr);
    EXPECT_EQ(ProjectLoader, nullptr);
    EXPECT_EQ(HookProcessor, nullptr);
    EXPECT_EQ(AppBase, nullptr);
    EXPECT_TRUE(QFileInfo::exists(ProjectsFolder + "default.tpr"));
    EXPECT_TRUE(HintsList.isEmpty());

    // The second pass finds every global released and writes nothing more.
    const int writesAfterFirst = settings.writes;
    EXPECT_TRUE(FinalizeVariables());
    EXPECT_EQ(settings.writes, writesAfterFirst);
}

TEST_F(VariablesTest, AFailedSaveIsReportedAndTheRestOfTheEndStillRuns) {
    RecordingUserMessages messages;
    InitVariables(Environment());
    settings.failWrites = true;

    // Every failing write throws the same text, and TellSettingsFailure shows a text once per run,
    // so one message results; the steps after a failure still release their globals.
    EXPECT_FALSE(FinalizeVariables());
    // The project loader could not remember its project either, but the
    // settings file's failure is told once.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.messages[0].caption, "Tempiro Desk Chronicle");
    EXPECT_EQ(messages.messages[0].text,
              "The settings could not be saved to Kairon.conf: Permission denied");
    EXPECT_EQ(fConf, nullptr);
    EXPECT_EQ(AppErrorHandler, nullptr);
    EXPECT_EQ(ElementLib, nullptr);
    EXPECT_TRUE(HintsList.isEmpty());

    // Nothing is left to fail or to save again.
    EXPECT_TRUE(FinalizeVariables());
    // With fConf released the save step does nothing, so the second call failed nothing and added
    // no message.
    EXPECT_EQ(messages.messages.size(), 1);
}

// The save of the Configuration dialog tells its failure as an error and
// raises nothing that the handler of uncaught errors would tell again; the
// end, failing the same way, does not tell it again either.
TEST_F(VariablesTest, AFailedSettingsSaveIsToldOnce) {
    RecordingUserMessages messages;
    InitVariables(Environment());
    settings.failWrites = true;
    // The error is caught and told inside; the end's save later throws the identical text, already
    // recorded, so the count stays one while FinalizeVariables still reports the failure.
    EXPECT_NO_THROW(SaveAndUpdateConfigData());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.messages[0].text,
              "The settings could not be saved to Kairon.conf: Permission denied");

    EXPECT_FALSE(FinalizeVariables());
    EXPECT_EQ(messages.messages.size(), 1);
}

TEST_F(VariablesTest, ALostRecordEndsAsAFailedSave) {
    RecordingUserMessages messages;
    InitVariables(Environment());
    // Two notes give one message from the lost-records step: its failure line, a newline, then the
    // exception text naming the count and only the first reason.
    NoteLostRecord("Cannot open file \"default.log\"");
    NoteLostRecord("Cannot open file \"default.log\" again");

    EXPECT_FALSE(FinalizeVariables());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text,
              "Records of the activity log could not be written.\n2 records were lost; the "
              "first: Cannot open file \"default.log\"");
}

// A save killed inside QSettings leaves its scratch copy, that copy's lock
// and QSettings' own copy of it beside the settings file; the next start
// removes them.
TEST_F(VariablesTest, TheLeftoversOfAKilledSettingsSaveAreRemovedAtStart) {
    // Empty files suffice; only their names beside the settings file matter.
    const QString folder = root.filePath("config") + "/Quenmark/";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"Kairon.conf.saving-Ab12Cd", "Kairon.conf.saving-Ab12Cd.lock",
                             "Kairon.conf.saving-Ab12Cd.Xy34Zw"}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    InitVariables(Environment());
    // No files at all remain: the leftovers are removed and start-up writes no settings file.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

TEST_F(VariablesTest, SavingSettingsWithoutAStoreIsAnAssertionFailure) {
    try {
        // No InitVariables ran, so fConf is null and KAIRON_ASSERT throws an AssertionFailure
        // carrying its message.
        SaveAndUpdateConfigData();
        FAIL() << "no assertion failure";
    } catch (const AssertionFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("SaveAndUpdateConfigData: fConf = nil"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace kairon

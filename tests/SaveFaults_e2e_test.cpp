// The real program's files under faults: a save that can't be written
// leaves the old project and settings files as they were and ends the run with exit code 2,
// and a kill at any moment leaves no record naming an entry the project file
// lacks.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include <gtest/gtest.h>

#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "platform/settings/ConfFileSettingsStore.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/KaironSandbox.h"

namespace kairon {
namespace {

constexpr int kExitNotSaved = 2;

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The scratch copies of saves, with what QSettings makes beside the settings'.
QStringList Leftovers(const QString& folder) {
    QStringList found;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (IsSettingsSaveLeftover(name)) found.append(name);
    return found;
}

// The program runs without the signal's default action: a write past the
// file-size limit fails (EFBIG) as a write to a full disk does, in the
// middle of the save.
// Starts the two probe windows and the program, and has the program append
// its first record: the editor's, typed in for TypingSeconds and cut when the
// viewer comes to the front.
void StartAndRecordOnce(TestWindowProcess& editor, TestWindowProcess& viewer,
                        KaironSandbox& sandbox, int typingSeconds) {
    ASSERT_TRUE(editor.Start(kProbeEditorArguments)) << editor.ErrorText().toStdString();
    ASSERT_TRUE(viewer.Start(kProbeViewerArguments)) << viewer.ErrorText().toStdString();
    ASSERT_TRUE(sandbox.Prepare());
    ASSERT_TRUE(sandbox.Start());
    ASSERT_TRUE(Activate(editor.Windows().at(0)));
    ASSERT_TRUE(TypeFor(typingSeconds));
    ASSERT_TRUE(Activate(viewer.Windows().at(0)));
    ASSERT_TRUE(PollUntil([&] { return sandbox.LogRecords() >= 1; })) << "no record was appended";
}

TEST(SaveFaults, AProjectThatCannotBeWrittenStaysAsItWasAndTheEndSaysSo) {
    KaironSandbox sandbox;
    // Without backups the project file is the first file the save writes.
    ASSERT_TRUE(sandbox.Prepare(SandboxHook::Real, "[Database]\nAutoBackup=0\n"));
    ASSERT_TRUE(sandbox.Start());
    ASSERT_TRUE(sandbox.Terminate()) << sandbox.Messages().toStdString();
    const QString projectFile = sandbox.ProjectPath() + ".tpr";
    const QByteArray saved = ReadBytes(projectFile);
    const QString settingsFile = sandbox.Path("config/Quenmark/Kairon.conf");
    const QByteArray savedSettings = ReadBytes(settingsFile);
    constexpr qint64 kLimit = 100;
    ASSERT_GT(saved.size(), kLimit) << "the fault needs a project larger than the limit";

    sandbox.LimitFileSize(kLimit);
    ASSERT_TRUE(sandbox.Start());
    EXPECT_FALSE(sandbox.Terminate());
    EXPECT_EQ(sandbox.ExitCode(), kExitNotSaved);
    const QString messages = sandbox.Messages();
    EXPECT_TRUE(messages.contains("The project could not be saved.\\nUnable to write the file \"" +
                                  projectFile + "\" (writing): File too large."))
        << messages.toStdString();
    EXPECT_EQ(messages.count("The settings could not be saved to " + settingsFile), 1)
        << messages.toStdString();
    EXPECT_EQ(ReadBytes(projectFile), saved);
    EXPECT_EQ(ReadBytes(settingsFile), savedSettings);
    EXPECT_EQ(Leftovers(QFileInfo(projectFile).absolutePath()), QStringList());
    EXPECT_EQ(Leftovers(QFileInfo(settingsFile).absolutePath()), QStringList());
}

TEST(SaveFaults, AFileOfUnknownApplicationsThatCannotBeSavedEndsWithExitCode2) {
    KaironSandbox sandbox;
    ASSERT_TRUE(sandbox.Prepare(SandboxHook::Real, "TraceUnknownApps=1\n"));
    const QString stored = sandbox.Path("data/Quenmark/Kairon/ElLibs/newAps.abe");
    ASSERT_TRUE(sandbox.Start());
    // A folder in the file's place refuses its replacement, also to root.
    ASSERT_TRUE(QFile::remove(stored));
    ASSERT_TRUE(QDir().mkpath(stored));

    EXPECT_FALSE(sandbox.Terminate());
    EXPECT_EQ(sandbox.ExitCode(), kExitNotSaved);
    const QString messages = sandbox.Messages();
    // Told once, by the end; the store's own farewell has nothing left to say.
    EXPECT_EQ(messages.count("The file of unknown applications could not be saved."), 1)
        << messages.toStdString();
    EXPECT_TRUE(messages.contains(stored)) << messages.toStdString();
    EXPECT_FALSE(messages.contains("Unknown applications:")) << messages.toStdString();
    EXPECT_EQ(Leftovers(QFileInfo(stored).absolutePath()), QStringList());
}

TEST(SaveFaults, AKilledRunLeavesTheEntriesItsRecordsName) {
    TestWindowProcess editor;
    TestWindowProcess viewer;
    KaironSandbox sandbox;
    ASSERT_NO_FATAL_FAILURE(StartAndRecordOnce(editor, viewer, sandbox, 3));
    sandbox.Kill();

    const auto library = std::make_unique<TElementLibrary>(BuildTreePath(KAIRON_FIXTURE_LIBRARY));
    TProject project(*library);
    project.LoadFromFile(sandbox.ProjectPath());
    TLog log(sandbox.ProjectPath(), project);
    ASSERT_GE(log.Count(), 1);
    const QUuid named = log.Read(0).GUID;
    EXPECT_FALSE(named.isNull()) << "the record names an entry the project file lacks";
}

// A log gone from under the running program: the records it can't append
// are told as they are lost, and the end says the run lost some.
TEST(SaveFaults, ARecordThatCannotBeWrittenEndsWithExitCode2) {
    TestWindowProcess editor;
    TestWindowProcess viewer;
    KaironSandbox sandbox;
    // A first record shows the log open and tracked; then it goes.
    ASSERT_NO_FATAL_FAILURE(StartAndRecordOnce(editor, viewer, sandbox, 2));
    ASSERT_TRUE(QFile::remove(sandbox.LogFile()));

    ASSERT_TRUE(Activate(editor.Windows().at(0)));
    ASSERT_TRUE(TypeFor(2));
    ASSERT_TRUE(Activate(viewer.Windows().at(0)));
    ASSERT_TRUE(PollUntil([&] { return sandbox.Messages().contains("a record was lost"); }))
        << sandbox.Messages().toStdString();

    EXPECT_FALSE(sandbox.Terminate());
    EXPECT_EQ(sandbox.ExitCode(), kExitNotSaved);
    const QString messages = sandbox.Messages();
    EXPECT_TRUE(messages.contains("Records of the activity log could not be written.\\n"))
        << messages.toStdString();
    EXPECT_TRUE(messages.contains(sandbox.LogFile())) << messages.toStdString();
}

// Lines of the settings that can't be written back as they were read are
// left out: the rest is saved, the lines are told once, and the end succeeds.
TEST(SaveFaults, SettingsLinesThatCantBeWrittenBackAreDroppedAndToldOnce) {
    KaironSandbox sandbox;
    // Lines 11 to 19 of the settings file.
    ASSERT_TRUE(sandbox.Prepare(SandboxHook::Real,
                                "[]\nstray=1\n[abc\nstray=2\n[%general]\nstray=3\n"
                                "[Other]\nstray/=4\nStopTrackingTime=77\n"));
    const QString settingsFile = sandbox.Path("config/Quenmark/Kairon.conf");
    ASSERT_TRUE(sandbox.Start());
    EXPECT_TRUE(sandbox.Terminate()) << sandbox.Messages().toStdString();

    const QString told = "The settings were saved to " + settingsFile +
                         " without the lines that could not be read or written back (lines 11, "
                         "12, 13, 14, 15, 16, 18).";
    EXPECT_EQ(sandbox.Messages().count(told), 1) << sandbox.Messages().toStdString();
    const QByteArray saved = ReadBytes(settingsFile);
    EXPECT_FALSE(saved.contains("stray")) << saved.data();
    EXPECT_TRUE(saved.contains("StopTrackingTime=77")) << saved.data();
    EXPECT_TRUE(saved.contains("LastLoaded=" + sandbox.ProjectPath().toUtf8())) << saved.data();

    ASSERT_TRUE(sandbox.Start());
    EXPECT_TRUE(sandbox.Terminate()) << sandbox.Messages().toStdString();
    EXPECT_EQ(sandbox.Messages().count(told), 1) << "told again";
    EXPECT_EQ(Leftovers(QFileInfo(settingsFile).absolutePath()), QStringList());
}

}  // namespace
}  // namespace kairon

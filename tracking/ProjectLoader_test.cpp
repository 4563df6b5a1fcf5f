/*
 * Tests the project loader against real files in a temporary folder: opening, creating, saving,
 * clearing, purging, recovering damaged files and moving a project's log aside. Every fixture
 * builds its loader through MakeLoader. Its callbacks write into the shared events list, so tests
 * can check the order in which finders and activity threads are made, started, flushed and freed.
 * They also answer every question with the answer field. A replacement rename can fail chosen
 * renames with an error number, or kill the process before the n-th rename, so each step that ends
 * in a rename can be broken on purpose. Logs are read as a header followed by 32-byte records
 * whose first eight bytes hold the start time.
 */
#include "tracking/ProjectLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ProcessLibrary.h"
#include "base/testing/FixedClock.h"
#include "base/testing/RecordingUserMessages.h"
#include "model/Log.h"
#include "model/Project.h"
#include "model/ProjectFileErrors.h"
#include "model/testing/LogFixtures.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "tracking/ConfStore.h"

namespace kairon {
namespace {

// Every step of "New..." that changes a file on disk ends in a rename. While
// armed, the process kills itself before the rename it was armed for.
std::atomic<int> gRenamesBeforeKill{-1};
// While set, a rename it gives an error number for fails with that number.
std::function<int(const QString& from, const QString& to)> gRenameFault;

// Sets gRenameFault for its own life.
class ScopedRenameFault {
public:
    // Installs the fault for every rename until this object is destroyed. The destructor clears it
    // rather than restoring an earlier one, so the end of a nested scope also clears the outer
    // fault.
    explicit ScopedRenameFault(decltype(gRenameFault) fault) { gRenameFault = std::move(fault); }
    ~ScopedRenameFault() { gRenameFault = nullptr; }
    // Copying is deleted so that no second object's destructor can clear a fault that is still in
    // use.
    ScopedRenameFault(const ScopedRenameFault&) = delete;
    ScopedRenameFault& operator=(const ScopedRenameFault&) = delete;
};

}  // namespace
}  // namespace kairon

// Every rename() of the code under test comes here.
extern "C" int rename(const char* from, const char* to) {
    // -1 leaves renames alone. 0 kills the process before this rename happens. A positive count is
    // lowered by one and the rename goes ahead. Armed with 2, for example, the first two renames
    // succeed and the third kills.
    const int left = kairon::gRenamesBeforeKill.load();
    if (left == 0) ::raise(SIGKILL);
    if (left > 0) kairon::gRenamesBeforeKill.store(left - 1);
    // The kill check runs first, so a killed rename never reaches the fault. The fault sees both
    // paths decoded the way QFile names files. A nonzero return skips the real rename and reports
    // failure as the C library does, with errno set and -1 returned.
    if (kairon::gRenameFault) {
        if (const int error =
                kairon::gRenameFault(QFile::decodeName(from), QFile::decodeName(to))) {
            errno = error;
            return -1;
        }
    }
    // renameat with AT_FDCWD on both sides resolves relative paths as rename would, without
    // calling back into this function.
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace kairon {
namespace {

// Offsets from kNow throughout these tests are in days, as the retention checks compare them
// against day counts.
constexpr TDateTime kNow = 45301.5;  // 2024-01-10 12:00

using Events = std::vector<std::string>;

class RecordingFinder final : public IProjectFinder {
public:
    // Each recording class logs its own construction and destruction into the shared list, so
    // tests can assert the exact order in which the loader builds, starts, flushes and frees them.
    explicit RecordingFinder(Events& events) : events_(events) { events_.push_back("finder made"); }
    ~RecordingFinder() override { events_.push_back("finder freed"); }
    // Only records that a flush happened; nothing is written to any log, so logs tracked by this
    // finder keep the size the test wrote.
    void FlushOpenRecord() override { events_.push_back("record appended"); }

private:
    Events& events_;
};

class RecordingThread final : public IActivityThread {
public:
    explicit RecordingThread(Events& events) : events_(events) { events_.push_back("thread made"); }
    ~RecordingThread() override { events_.push_back("thread stopped"); }
    void Start() override { events_.push_back("thread started"); }

private:
    Events& events_;
};

// A finder that writes its open record into the log it tracks, so the
// tests see where each stretch of tracking went.
class AppendingFinder final : public IProjectFinder {
public:
    // Both members are references. The log is the one the loader passes to MakeFinder, and
    // nextStart is shared with its owner, so a later loader goes on from where earlier flushes
    // stopped.
    AppendingFinder(TLog& log, double& nextStart) : log_(log), nextStart_(nextStart) {}
    void FlushOpenRecord() override {
        // Each flush appends one record of duration 60 for entry TestGuid(2), then moves the
        // shared start 0.01 of a day on. Starting from kNow - 0.5, the first three flushes start
        // at kNow - 0.5, kNow - 0.49 and kNow - 0.48.
        TLogRec rec(&log_.Project());
        rec.StartTime = nextStart_;
        rec.GUID = TestGuid(2);
        rec.Duration = 60;
        log_.Append(rec);
        nextStart_ += 0.01;
    }

private:
    TLog& log_;
    double& nextStart_;
};

// Gives each test a temporary folder with Projects/ and Backups/ paths, a fixed clock at kNow, a
// private config home and a fake settings store installed for the test's lifetime. It also builds
// a TConfStore over the Projects folder.
class ProjectLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Projects folder must exist before the configuration store is made over it.
        ASSERT_TRUE(QDir().mkpath(Projects()));
        conf = std::make_unique<TConfStore>(Projects(), [] { return 1920; }, "/opt/kairon/bin/");
        // Tests break backups by pointing this below a plain file, where no folder can be created.
        conf->AutoBkpFolder = Backups();
        conf->LastTruncDate = static_cast<int32_t>(kNow);  // no purge unless a test asks
    }

    // Builds a loader whose callbacks all report into this fixture. Finders and threads log to
    // events, questions are collected and answered with answer, the purge wait window logs shown
    // and freed, and IsClosing reads closing. The lambdas capture this, so the loader must be
    // destroyed before the fixture.
    std::unique_ptr<TProjectLoader> MakeLoader() {
        TProjectLoaderParts parts;
        parts.MakeFinder = [this](TProject&, TLog& log) -> std::unique_ptr<IProjectFinder> {
            // With appendingStart set, open records are written into the tracked log instead of
            // only being logged as an event.
            if (appendingStart) return std::make_unique<AppendingFinder>(log, *appendingStart);
            return std::make_unique<RecordingFinder>(events);
        };
        parts.MakeActivityThread = [this](TProject&, TLog&) {
            return std::make_unique<RecordingThread>(events);
        };
        parts.Ask = [this](const QString&, const QString& text) {
            questions.push_back(text);
            return answer;
        };
        // Logging both states lets tests check that every shown window is matched by a freed one,
        // also when the purge throws.
        parts.PurgeWindow = [this](bool shown) {
            events.push_back(shown ? "wait shown" : "wait freed");
        };
        parts.ProjectReloaded = [this] { events.push_back("reloaded"); };
        parts.IsClosing = [this] { return closing; };
        parts.ProjectClosing = [this] {
            // Called only while set; tests set it to inspect the loader at the moment closing is
            // announced.
            if (onClosing) onClosing();
        };
        return std::make_unique<TProjectLoader>(MakeTreeTestLibrary(), *conf, Projects(),
                                                std::move(parts));
    }

    // Paths keep a trailing slash so file names can be appended directly. Project paths carry no
    // extension; the loader's files are the path plus .tpr and .log.
    QString Projects() const { return dir.path() + "/Projects/"; }
    QString Backups() const { return dir.path() + "/Backups/"; }
    QString Default() const { return Projects() + "default"; }

    // A project file at Path with an application entry of GUID TestGuid(2)
    // below a project of GUID TestGuid(1).
    void WriteProject(const QString& path) {
        // A separate library instance builds the tree, so the file is written without any loader
        // being involved.
        auto library = MakeTreeTestLibrary();
        TProject project(*library);
        TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
        TPrjElement* alpha = project.AddElement(library->FindByID(kProjectElementID), root);
        alpha->GUID = TestGuid(1);
        TPrjElement* app = project.AddElement(library->FindByID(kTestSimpleAppID), alpha);
        app->GUID = TestGuid(2);
        // The name is set to the path the project is saved under, matching the Name a loader gives
        // a loaded project.
        project.Name = path;
        project.SaveToFile(path);
    }

    // Members are destroyed in reverse order. The temporary folder outlives everything else, and
    // the settings store is still installed when conf is freed.
    QTemporaryDir dir;
    FixedClock clock{kNow};
    TemporaryConfigHome home;
    FakeSettingsStore store;
    ScopedSettingsStore installed{store};
    RecordingUserMessages messages;
    std::unique_ptr<TConfStore> conf;
    Events events;
    std::vector<QString> questions;
    // What every Ask returns; false keeps existing files when the loader asks before overwriting.
    bool answer = false;
    bool closing = false;
    // Set: the finders write their open records from this start on.
    double* appendingStart = nullptr;
    std::function<void()> onClosing;
};

// A first start with no settings and no files creates default.tpr and a header-only log of four
// bytes. It builds the finder before the thread and starts the thread before announcing the
// reload.
TEST_F(ProjectLoaderTest, AFirstStartCreatesTheDefaultProjectAndTheEndRemembersIt) {
    auto loader = MakeLoader();
    loader->OpenStartupProject();

    EXPECT_EQ(loader->FileName(), Default());
    EXPECT_TRUE(loader->IsLoaded());
    EXPECT_EQ(loader->GetDisplayName(), "default");
    EXPECT_TRUE(QFileInfo(Default() + ".tpr").isFile());
    EXPECT_EQ(QFileInfo(Default() + ".log").size(), 4);
    ASSERT_NE(loader->Project(), nullptr);
    EXPECT_EQ(loader->Project()->Name, Default());
    ASSERT_NE(loader->Project()->GetRoot(), nullptr);
    EXPECT_EQ(events, (Events{"finder made", "thread made", "thread started", "reloaded"}));
    // While a loader lives, the global ElementLibrary() is its library.
    EXPECT_EQ(ElementLibrary(), &loader->Library());

    // On destruction the thread stops before the finder flushes its open record. Then the global
    // library is cleared and the loaded path is stored as LastLoaded.
    events.clear();
    loader.reset();
    EXPECT_EQ(events, (Events{"thread stopped", "record appended", "finder freed"}));
    EXPECT_EQ(ElementLibrary(), nullptr);
    EXPECT_EQ(store.Values().value("Parameters/ProjectLoader/LastLoaded").toString(), Default());
}

TEST_F(ProjectLoaderTest, TheNextStartReopensTheLastProject) {
    // The project lives outside Projects, so its display name is the full path rather than the
    // bare name.
    const QString other = dir.path() + "/elsewhere/work";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/elsewhere"));
    {
        auto loader = MakeLoader();
        // With true, Open creates a new project at the path; with false it opens an existing one.
        loader->Open(other, true);
        loader->Project()->AddElement(loader->Library().FindByID(kProjectElementID),
                                      loader->Project()->GetRoot());
        loader->Save();
    }
    auto loader = MakeLoader();
    loader->OpenStartupProject();
    EXPECT_EQ(loader->FileName(), other);
    EXPECT_EQ(loader->GetDisplayName(), other);
    // At least the root and the added project element were saved and read back.
    EXPECT_GE(loader->Project()->Count(), 2);
}

TEST_F(ProjectLoaderTest, AGoneLastProjectFallsBackToDefault) {
    // The stored path names a file that was never written, and GetLastLoaded reports the default
    // path even before any open.
    store.WriteString("Parameters\\ProjectLoader", "LastLoaded", dir.path() + "/gone/work");
    auto loader = MakeLoader();
    EXPECT_EQ(loader->GetLastLoaded(), Default());
    loader->OpenStartupProject();
    EXPECT_EQ(loader->FileName(), Default());
}

TEST_F(ProjectLoaderTest, OpeningAMissingFileChangesNothing) {
    auto loader = MakeLoader();
    loader->Open(Default(), true);
    TProject* before = loader->Project();
    events.clear();
    // The %1 must come back literally in the message, so the name is not run through argument
    // substitution.
    const QString missing = Projects() + "missing%1";
    try {
        loader->Open(missing, false);
        FAIL() << "no error";
    } catch (const EProjectLoader& e) {
        EXPECT_EQ(QString(e.what()), "File \"" + missing + "\" does not exist.");
    }
    // A failed open keeps the same project object and causes no finder or thread events.
    EXPECT_EQ(loader->Project(), before);
    EXPECT_TRUE(events.empty());
}

// A FIFO or a link to a device where the project file belongs is refused
// for what it is, and the open project stays.
TEST_F(ProjectLoaderTest, OpeningSomethingThatIsNoRegularFileSaysSo) {
    auto loader = MakeLoader();
    loader->Open(Default(), true);
    TProject* before = loader->Project();
    const QString fifo = Projects() + "fifo";
    // Opening a FIFO for reading would block. Both it and the link to a device must be rejected by
    // file type, with the message naming the .tpr path.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo + ".tpr").constData(), 0600), 0);
    const QString device = Projects() + "zero";
    ASSERT_TRUE(QFile::link("/dev/zero", device + ".tpr"));
    for (const QString& path : {fifo, device}) {
        try {
            loader->Open(path, false);
            ADD_FAILURE() << "opened " << path.toStdString();
        } catch (const EProjectLoader& e) {
            EXPECT_EQ(QString(e.what()),
                      "Cannot open file \"" + path + ".tpr\". It is not a regular file.");
        }
    }
    EXPECT_EQ(loader->Project(), before);
}

TEST_F(ProjectLoaderTest, CreatingOverAnExistingFileAsksFirst) {
    WriteProject(Projects() + "work");
    auto loader = MakeLoader();
    loader->Open(Projects() + "work", false);
    // These bytes prove the file is untouched after the declined overwrite.
    const QByteArray bytes = ReadFileBytes(Projects() + "work.tpr");
    TProject* before = loader->Project();
    events.clear();

    // Declining the question must leave the loaded project and its tracking as they were.
    answer = false;
    loader->Open(Projects() + "work", true);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Project file \"" + Projects() +
                                "work\" already exists.\nDo you want to overwrite it?");
    EXPECT_EQ(loader->Project(), before);
    EXPECT_TRUE(events.empty()) << "the old project stays loaded and tracked";
    EXPECT_EQ(ReadFileBytes(Projects() + "work.tpr"), bytes);

    // Accepting replaces it with a new project holding only a root, so the old application entry
    // is gone.
    answer = true;
    loader->Open(Projects() + "work", true);
    EXPECT_EQ(loader->Project()->FindByGUID(TestGuid(2)), nullptr);
    EXPECT_NE(loader->Project()->GetRoot(), nullptr);
}

// An older version's project file and log, whatever the case of their names, are renamed to the
// project's name with .tpr and .log. The user is told once, and the log's record is read back.
TEST_F(ProjectLoaderTest, TheOlderVersionsFilesAreRenamedWithoutRegardToCase) {
    WriteProject(Projects() + "old");
    ASSERT_TRUE(QFile::rename(Projects() + "old.tpr", Projects() + "My Projects.TPJ"));
    WriteFileBytes(Projects() + "AppLog.alg", TestBytes().Header().Record(kNow - 1, 2, 60).data());

    auto loader = MakeLoader();
    loader->OpenStartupProject();

    EXPECT_EQ(loader->FileName(), Projects() + "My Projects");
    EXPECT_TRUE(QFileInfo::exists(Projects() + "My Projects.tpr"));
    EXPECT_TRUE(QFileInfo::exists(Projects() + "My Projects.log"));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.startsWith("Your project files were converted"));
    ASSERT_EQ(loader->Log()->Count(), 1);
    EXPECT_EQ(loader->Log()->Read(0).Duration, 60);
}

// An old log without an old project file is not converted. It stays under its own name, and the
// default project is made beside it without a message.
TEST_F(ProjectLoaderTest, OneOldFileAloneIsLeftAsItIs) {
    WriteFileBytes(Projects() + "applog.alg", TestBytes().Header().data());
    auto loader = MakeLoader();
    loader->OpenStartupProject();
    EXPECT_EQ(loader->FileName(), Default());
    EXPECT_TRUE(QFileInfo::exists(Projects() + "applog.alg"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(ProjectLoaderTest, SavingMakesTheBackupsOnlyWithAutoBackup) {
    auto loader = MakeLoader();
    loader->Open(Default(), true);  // the first save: nothing to back up yet
    loader->Save();
    // After the save, the numbered, daily and weekly backups all exist.
    for (const char* suffix : {"0", "daily", "weekly"})
        EXPECT_TRUE(QFileInfo::exists(Backups() + "default.tpr." + suffix)) << suffix;

    QDir(Backups()).removeRecursively();
    // With AutoBackup off, a save must not even create the backup folder.
    conf->AutoBackup = false;
    loader->Save();
    EXPECT_FALSE(QFileInfo::exists(Backups()));
}

TEST_F(ProjectLoaderTest, AFailedBackupStopsTheSave) {
    auto loader = MakeLoader();
    loader->Open(Default(), true);
    WriteFileBytes(dir.path() + "/plain-file", "x");
    // The backup folder would sit below a plain file, so it can't be made and the save throws
    // before the copy is written.
    conf->AutoBkpFolder = dir.path() + "/plain-file/sub";
    EXPECT_THROW(loader->SaveAs(Projects() + "copy"), EProject);
    EXPECT_FALSE(QFileInfo::exists(Projects() + "copy.tpr"));
    EXPECT_EQ(loader->FileName(), Default());
}

TEST_F(ProjectLoaderTest, SaveAsMakesTheNewNameTheLoadedOne) {
    auto loader = MakeLoader();
    loader->Open(Default(), true);
    loader->SaveAs(Projects() + "copy");
    EXPECT_TRUE(ProjectLoaderTest::dir.isValid());
    // SaveAs makes the copy the loaded name, and the copy exists as a project.
    EXPECT_TRUE(TProjectLoader::ProjectExists(Projects() + "copy"));
    EXPECT_EQ(loader->FileName(), Projects() + "copy");
}

// Before any open there is no project, and both calls throw instead of working on nothing.
TEST_F(ProjectLoaderTest, WithoutAProjectSaveAndClearAreRefused) {
    auto loader = MakeLoader();
    EXPECT_THROW(loader->Save(), EProjectLoader);
    EXPECT_THROW(loader->ClearProject(), EProjectLoader);
}

// ClearProject keeps the file name but empties the tree and cuts the log back to its four-byte
// header, and the finder flushes nothing into the log being emptied.
TEST_F(ProjectLoaderTest, ClearingEmptiesProjectAndLog) {
    WriteProject(Default());
    WriteFileBytes(Default() + ".log", TestBytes().Header().Record(kNow - 1, 2, 60).data());
    auto loader = MakeLoader();
    loader->Open(Default(), false);
    ASSERT_NE(loader->Project()->FindByGUID(TestGuid(2)), nullptr);
    events.clear();

    loader->ClearProject();

    EXPECT_EQ(loader->Project()->FindByGUID(TestGuid(2)), nullptr);
    EXPECT_EQ(QFileInfo(Default() + ".log").size(), 4);
    EXPECT_EQ(loader->FileName(), Default());
    EXPECT_EQ(std::count(events.begin(), events.end(), "record appended"), 0)
        << "the log being deleted gets no record";
}

// Here the log has records but there is no project file. The log is moved to .log.damaged, a
// header-only log replaces it, no question is asked, and one message names where the records went.
TEST_F(ProjectLoaderTest, AStartWithoutTheProjectFileKeepsTheRecordsOfItsLog) {
    const QByteArray records = TestBytes().Header().Record(kNow - 1, 2, 60).data();
    WriteFileBytes(Default() + ".log", records);
    auto loader = MakeLoader();
    loader->OpenStartupProject();

    EXPECT_EQ(loader->FileName(), Default());
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(ReadFileBytes(Default() + ".log.damaged"), records);
    EXPECT_EQ(QFileInfo(Default() + ".log").size(), kLogHeaderSize);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.contains(Default() + ".log.damaged"));
}

class DamagedProjectTest : public ProjectLoaderTest {
protected:
    // Writes a sound default project and keeps its bytes, then cuts its last ten bytes so it can't
    // be read; the log holds one record.
    void SetUp() override {
        ProjectLoaderTest::SetUp();
        WriteProject(Default());
        sound = ReadFileBytes(Default() + ".tpr");
        damaged = sound.left(sound.size() - 10);
        WriteFileBytes(Default() + ".tpr", damaged);
        log = TestBytes().Header().Record(kNow - 1, 2, 60).data();
        WriteFileBytes(Default() + ".log", log);
    }
    QByteArray sound, damaged, log;
};

// The newest backup, .0, is as damaged as the file, so the loader must pass over it and restore
// from .1. The damaged file goes to the backup folder as default.tpr.damaged, and the log stays as
// it was.
TEST_F(DamagedProjectTest, ATruncatedFileIsRestoredFromTheNewestSoundBackup) {
    ASSERT_TRUE(QDir().mkpath(Backups()));
    WriteFileBytes(Backups() + "default.tpr.1", sound);
    WriteFileBytes(Backups() + "default.tpr.0", damaged);

    auto loader = MakeLoader();
    loader->Open(Default(), false);

    EXPECT_NE(loader->Project()->FindByGUID(TestGuid(2)), nullptr);
    EXPECT_EQ(ReadFileBytes(Backups() + "default.tpr.damaged"), damaged);
    EXPECT_EQ(ReadFileBytes(Default() + ".log"), log);
    // Told once that the entries made since the backup are gone.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].caption, "Automatic recovery");
}

// With no backup at all, the damaged file is still moved aside. The log goes to .log.damaged, a
// header-only log starts, and the new project is empty.
TEST_F(DamagedProjectTest, WithoutABackupTheDamagedFileAndTheLogAreKept) {
    auto loader = MakeLoader();
    loader->Open(Default(), false);

    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_EQ(messages.messages[1].caption, "The automatic recovery failed.");
    EXPECT_EQ(messages.messages[1].text,
              "Unable to recover the project file from a backup. A new one was created.");
    EXPECT_EQ(ReadFileBytes(Backups() + "default.tpr.damaged"), damaged);
    EXPECT_EQ(ReadFileBytes(Default() + ".log.damaged"), log);
    EXPECT_EQ(loader->Project()->FindByGUID(TestGuid(2)), nullptr);
    EXPECT_EQ(QFileInfo(Default() + ".log").size(), 4);
}

// When the damaged file can't be moved into the backup folder, the open fails and neither the
// project file nor the log changes.
TEST_F(DamagedProjectTest, ADamagedFileThatCantBeSetAsideIsNotOverwritten) {
    WriteFileBytes(dir.path() + "/plain-file", "x");
    conf->AutoBkpFolder = dir.path() + "/plain-file/sub";
    auto loader = MakeLoader();
    EXPECT_ANY_THROW(loader->Open(Default(), false));
    EXPECT_FALSE(loader->IsLoaded());
    EXPECT_EQ(ReadFileBytes(Default() + ".tpr"), damaged);
    EXPECT_EQ(ReadFileBytes(Default() + ".log"), log);
}

// Purges: a project whose entries own TestGuid(1) and TestGuid(2).
class PurgeTest : public ProjectLoaderTest {
protected:
    // A purge is due: day 0 is long before kNow, and purges run every seven days.
    void SetUp() override {
        ProjectLoaderTest::SetUp();
        WriteProject(Default());
        conf->LastTruncDate = 0;
        conf->TruncEveryDays = 7;
    }
    // Opens the project, which runs the purge check.
    std::unique_ptr<TProjectLoader> OpenDefault() {
        auto loader = MakeLoader();
        loader->Open(Default(), false);
        return loader;
    }
    // Reads the 8-byte start at the head of each 32-byte record after a 4-byte header. The bound
    // at + 32 <= size skips a trailing partial record.
    std::vector<TDateTime> Starts(const QByteArray& log) {
        std::vector<TDateTime> starts;
        for (int at = 4; at + 32 <= log.size(); at += 32) {
            double start = 0;
            std::memcpy(&start, log.constData() + at, sizeof start);
            starts.push_back(start);
        }
        return starts;
    }
};

// Thirty records half a day apart run from kNow - 15 to kNow - 0.5. Under code 1's seven days,
// those from i = 16 (kNow - 7) on are kept, 14 in all. The deleted entry's record is dropped
// although it is recent. The log as it was before the purge stays whole as .~lg, and the day of
// the purge is stored.
TEST_F(PurgeTest, RecordsOlderThanTheRetentionAreDroppedAndTheOldLogKept) {
    TestBytes bytes;
    bytes.Header();
    std::vector<TDateTime> kept;
    for (int i = 0; i < 30; ++i) {
        const TDateTime start = kNow - 15 + i * 0.5;
        bytes.Record(start, static_cast<uint8_t>(1 + i % 2), 60);
        if (start >= kNow - 7) kept.push_back(start);
    }
    bytes.Record(kNow - 0.1, 9, 60);  // a deleted entry's record
    WriteFileBytes(Default() + ".log", bytes.data());
    conf->MaxLogSize = 1;

    auto loader = OpenDefault();

    EXPECT_EQ(Starts(ReadFileBytes(Default() + ".log")), kept);
    EXPECT_EQ(ReadFileBytes(Default() + ".~lg"), bytes.data());
    EXPECT_FALSE(QFileInfo::exists(Default() + ".new.log"));
    EXPECT_EQ(conf->LastTruncDate, static_cast<int32_t>(kNow));
    EXPECT_EQ(std::count(events.begin(), events.end(), "wait shown"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "wait freed"), 1);
}

TEST_F(PurgeTest, TheRetentionCountsBackFromTheFiftiethRecordFromTheEnd) {
    // 60 records one day apart, the last of them 1.5 years ago.
    TestBytes bytes;
    bytes.Header();
    // Record i starts at last - 59 + i. So record 10, the 50th from the end, starts at kNow - 597,
    // and 372 days back from it is kNow - 969. That is before the first record at kNow - 607, so
    // none is dropped. Measured from kNow, all 60 would be older than 372 days.
    const TDateTime last = kNow - 548;
    for (int i = 0; i < 60; ++i) bytes.Record(last - 59 + i, 2, 60);
    WriteFileBytes(Default() + ".log", bytes.data());
    conf->MaxLogSize = 5;

    auto loader = OpenDefault();

    // The 50th from the end is record 10; 372 days back from it keeps all.
    EXPECT_EQ(Starts(ReadFileBytes(Default() + ".log")).size(), 60u);
}

// Codes 1 to 5 keep 7, 31, 93, 186 and 372 days, and 6 keeps 3720. Each round puts two records
// 0.01 of a day either side of the boundary. Positive codes drop the older one, while -1 drops
// neither.
TEST_F(PurgeTest, RetentionTable) {
    const std::vector<std::pair<int, int>> table{{1, 7}, {2, 31}, {3, 93}, {4, 186}, {5, 372},
                                                 {6, 3720}, {-1, 3720}};
    for (const auto& [code, days] : table) {
        TestBytes bytes;
        bytes.Header().Record(kNow - days - 0.01, 2, 60).Record(kNow - days + 0.01, 2, 60);
        WriteFileBytes(Default() + ".log", bytes.data());
        // Resetting the date each round makes every open purge again.
        conf->LastTruncDate = 0;
        conf->MaxLogSize = code;
        auto loader = OpenDefault();
        const size_t expected = code > 0 ? 1 : 2;
        EXPECT_EQ(Starts(ReadFileBytes(Default() + ".log")).size(), expected) << code;
    }
}

// Code 0 keeps every record and makes no .~lg, yet the purge counts as done: the date is updated
// and the wait window was shown.
TEST_F(PurgeTest, WithoutRetentionTheLogIsUntouchedButTheDateUpdated) {
    const QByteArray bytes = TestBytes().Header().Record(kNow - 4000, 2, 60).data();
    WriteFileBytes(Default() + ".log", bytes);
    conf->MaxLogSize = 0;
    auto loader = OpenDefault();
    EXPECT_EQ(ReadFileBytes(Default() + ".log"), bytes);
    EXPECT_FALSE(QFileInfo::exists(Default() + ".~lg"));
    EXPECT_EQ(conf->LastTruncDate, static_cast<int32_t>(kNow));
    EXPECT_EQ(std::count(events.begin(), events.end(), "wait shown"), 1);
}

// Six days after the last purge, one short of TruncEveryDays, the log is untouched although its
// record is 4000 days old.
TEST_F(PurgeTest, NoPurgeBeforeItsDay) {
    const QByteArray bytes = TestBytes().Header().Record(kNow - 4000, 2, 60).data();
    WriteFileBytes(Default() + ".log", bytes);
    conf->MaxLogSize = 1;
    conf->LastTruncDate = static_cast<int32_t>(kNow) - 6;
    auto loader = OpenDefault();
    EXPECT_EQ(ReadFileBytes(Default() + ".log"), bytes);
    EXPECT_EQ(conf->LastTruncDate, static_cast<int32_t>(kNow) - 6);
}

// The first open purges nothing, and the saved statistics point at record 2 of 3. The second open
// drops the kNow - 30 record, leaving 2, so index 2 would be past the end; it is set back to 0.
TEST_F(PurgeTest, StatisticsCountAgainAfterAPurge) {
    const QByteArray bytes = TestBytes()
                                 .Header()
                                 .Record(kNow - 30, 2, 60)
                                 .Record(kNow - 2, 2, 70)
                                 .Record(kNow - 1, 2, 80)
                                 .data();
    WriteFileBytes(Default() + ".log", bytes);
    conf->LastTruncDate = static_cast<int32_t>(kNow);
    auto loader = OpenDefault();
    TPrjElement* app = loader->Project()->FindByGUID(TestGuid(2));
    ASSERT_NE(app, nullptr);
    app->Statistics.LastLogIndex = 2;
    app->Statistics.RecordCount = 3;
    loader->Save();
    loader.reset();

    conf->LastTruncDate = 0;
    conf->MaxLogSize = 1;
    loader = OpenDefault();
    app = loader->Project()->FindByGUID(TestGuid(2));
    EXPECT_EQ(app->Statistics.LastLogIndex, 0);
    EXPECT_EQ(loader->Log()->Count(), 2);
}

// Each blocker is a folder at the path a purge step needs: .new.log for writing the new log, .~lg
// for moving the old one aside. The open fails, the loader stays unloaded, the log is byte for
// byte as before, and every wait window shown was freed.
TEST_F(PurgeTest, AFailedPurgeLeavesTheLogAsItWas) {
    const QByteArray bytes = TestBytes().Header().Record(kNow - 40, 2, 60).Record(kNow, 2, 5).data();
    conf->MaxLogSize = 1;
    // The new log can't be written; then the log can't be moved aside.
    for (const char* blocker : {".new.log/x", ".~lg/x"}) {
        SCOPED_TRACE(blocker);
        WriteFileBytes(Default() + ".log", bytes);
        ASSERT_TRUE(QDir().mkpath(Default() + blocker));
        conf->LastTruncDate = 0;
        auto loader = MakeLoader();
        EXPECT_ANY_THROW(loader->Open(Default(), false));
        EXPECT_FALSE(loader->IsLoaded());
        EXPECT_EQ(ReadFileBytes(Default() + ".log"), bytes);
        EXPECT_EQ(std::count(events.begin(), events.end(), "wait freed"),
                  std::count(events.begin(), events.end(), "wait shown"));
        // Removes the blocking folder, the part of the name before the slash, so the next round
        // starts clean.
        QDir(Default() + QString(blocker).section('/', 0, 0)).removeRecursively();
    }
}

// Each state is a purge stopped part way, with a 20-byte .new.log holding the header and only part
// of a record. The open must end with .log holding the original bytes and both records, whether it
// comes from .log or from .~lg, and with no .new.log left.
TEST_F(PurgeTest, APurgeCutShortLeavesAWholeLog) {
    const QByteArray bytes = TestBytes().Header().Record(kNow - 40, 2, 60).Record(kNow, 2, 5).data();
    const QByteArray partial = TestBytes().Header().Record(kNow, 2, 5).data().left(20);
    conf->LastTruncDate = static_cast<int32_t>(kNow);  // the purge does not run again
    struct State {
        const char* what;
        bool log, oldLog, newLog;
    };
    for (const State& s : {State{"while the new log was written", true, false, true},
                           State{"between the two renames", false, true, true},
                           State{"after an earlier purge, between the renames", false, true, false}}) {
        SCOPED_TRACE(s.what);
        for (const char* ext : {".log", ".~lg", ".new.log"}) QFile::remove(Default() + ext);
        if (s.log) WriteFileBytes(Default() + ".log", bytes);
        if (s.oldLog) WriteFileBytes(Default() + ".~lg", bytes);
        if (s.newLog) WriteFileBytes(Default() + ".new.log", partial);

        auto loader = MakeLoader();
        loader->Open(Default(), false);

        EXPECT_EQ(ReadFileBytes(Default() + ".log"), bytes);
        EXPECT_EQ(loader->Log()->Count(), 2);
        EXPECT_FALSE(QFileInfo::exists(Default() + ".new.log"));
    }
}

// Background readers of the log and the tree stop on this notice, so it
// must come before anything they read is freed or stopped.
TEST_F(ProjectLoaderTest, ClosingIsToldFirstWhileTheLogAndTheTreeStillExist) {
    auto loader = MakeLoader();
    loader->OpenStartupProject();
    bool logThere = false;
    bool treeThere = false;
    // Set only after the startup open, so it runs on the close that the next Open causes.
    onClosing = [&] {
        logThere = loader->Log() != nullptr;
        treeThere = loader->Project() != nullptr;
        events.push_back("closing");
    };
    events.clear();

    // Opening another project closes this one. The notice must come before the thread stops, while
    // Log() and Project() still return objects.
    loader->Open(Projects() + "other", true);
    onClosing = nullptr;  // the flags go before the loader closes again

    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "closing");
    EXPECT_EQ(events[1], "thread stopped");
    EXPECT_TRUE(logThere);
    EXPECT_TRUE(treeThere);
}

// While the program is closing, a newly opened project's thread is made but not started.
TEST_F(ProjectLoaderTest, TheActivityThreadIsNotStartedWhileClosing) {
    closing = true;
    auto loader = MakeLoader();
    loader->Open(Default(), true);
    EXPECT_EQ(std::count(events.begin(), events.end(), "thread started"), 0);
    EXPECT_NE(loader->ActivityThread(), nullptr);
}

// The log name appends .log to the whole name, so notes.old keeps notes.old.log rather than
// notes.log, and no file is made under the bare name.
TEST_F(ProjectLoaderTest, ADottedProjectNameKeepsItsLogBesideIt) {
    auto loader = MakeLoader();
    loader->Open(Projects() + "notes.old", true);
    EXPECT_EQ(QFileInfo(Projects() + "notes.old.log").size(), 4);
    EXPECT_FALSE(QFileInfo::exists(Projects() + "notes.old"));
    EXPECT_EQ(loader->Log()->FileName(), Projects() + "notes.old.log");
}

class SaveAsWithLogTest : public ProjectLoaderTest {
protected:
    // Opens project a, whose log holds two records, with the appending finder. Every stop of
    // tracking then writes a real record into whichever log is tracked at that moment.
    void SetUp() override {
        ProjectLoaderTest::SetUp();
        WriteProject(A());
        WriteFileBytes(
            A() + ".log",
            TestBytes().Header().Record(kNow - 1, 2, 60).Record(kNow - 0.9, 2, 60).data());
        // nextStart is declared before loader, so it is destroyed after it and the finder's last
        // flush still has a start to use.
        appendingStart = &nextStart;
        loader = MakeLoader();
        loader->Open(A(), false);
        oldProject = ReadFileBytes(A() + ".tpr");
    }
    QString A() const { return Projects() + "a"; }
    QString B() const { return Projects() + "b"; }
    // Counts whole 32-byte records after the header; a header-only file counts 0.
    static int Records(const QString& log) {
        return static_cast<int>((QFileInfo(log).size() - kLogHeaderSize) / 32);
    }
    QStringList FilesIn(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    double nextStart = kNow - 0.5;
    std::unique_ptr<TProjectLoader> loader;
    QByteArray oldProject;
};

// The open record is flushed into a's log before the copy, so b's log starts as an exact copy with
// three records, and a.tpr is untouched. Afterwards only b is tracked: the flush at destruction
// adds a fourth record to b and none to a.
TEST_F(SaveAsWithLogTest, TheLogGoesOnUnderTheNewNameWithItsHistory) {
    loader->SaveAsWithLog(B());

    EXPECT_EQ(loader->FileName(), B());
    EXPECT_TRUE(TProjectLoader::ProjectExists(B()));
    ASSERT_NE(loader->Log(), nullptr);
    EXPECT_EQ(loader->Log()->FileName(), B() + ".log");
    EXPECT_EQ(Records(B() + ".log"), 3) << "two records and the open one";
    const QByteArray oldLog = ReadFileBytes(A() + ".log");
    EXPECT_EQ(ReadFileBytes(B() + ".log"), oldLog);
    EXPECT_EQ(ReadFileBytes(A() + ".tpr"), oldProject);

    loader.reset();  // the next open record goes to the new log only
    EXPECT_EQ(Records(B() + ".log"), 4);
    EXPECT_EQ(ReadFileBytes(A() + ".log"), oldLog);
    // Exactly these four files remain, so no temporary or aside file is left behind.
    EXPECT_EQ(FilesIn(Projects()), (QStringList{"a.log", "a.tpr", "b.log", "b.tpr"}));
}

// A log already under b is replaced by the copy of a's log, not appended to.
TEST_F(SaveAsWithLogTest, AnExistingLogOfTheNewNameIsReplaced) {
    WriteFileBytes(B() + ".log", TestBytes().Header().Record(kNow - 3, 2, 60).data());
    loader->SaveAsWithLog(B());
    EXPECT_EQ(ReadFileBytes(B() + ".log"), ReadFileBytes(A() + ".log"));
}

// Saving under its own name stops no tracking and copies nothing.
TEST_F(SaveAsWithLogTest, ItsOwnNameIsAPlainSave) {
    events.clear();
    loader->SaveAsWithLog(A());
    EXPECT_EQ(loader->Log()->FileName(), A() + ".log");
    EXPECT_TRUE(events.empty()) << "the tracking was never stopped";
    EXPECT_EQ(FilesIn(Projects()), (QStringList{"a.log", "a.tpr"}));
}

// Two failures: one before anything is written, one in the backup after the copy. Both keep a as
// the loaded name and tracked log, restart tracking, and leave no file under the new name.
TEST_F(SaveAsWithLogTest, AFailureKeepsTheOldNameTrackedAndLeavesNoNewFile) {
    struct Case {
        const char* name;
        QString target;
        bool breakBackups;
    };
    const Case cases[] = {
        {"a folder that does not exist", dir.path() + "/missing/b", false},
        {"a backup that fails after the copy", Projects() + "b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conf->AutoBackup = c.breakBackups;
        // The plain file makes the backup folder a path that can't be created.
        conf->AutoBkpFolder = dir.path() + (c.breakBackups ? "/plain-file/sub" : "/Backups/");
        if (c.breakBackups) WriteFileBytes(dir.path() + "/plain-file", "x");
        events.clear();

        EXPECT_ANY_THROW(loader->SaveAsWithLog(c.target));

        EXPECT_EQ(loader->FileName(), A());
        ASSERT_NE(loader->Log(), nullptr);
        EXPECT_EQ(loader->Log()->FileName(), A() + ".log");
        EXPECT_NE(std::find(events.begin(), events.end(), "thread started"), events.end())
            << "tracking goes on";
        EXPECT_EQ(FilesIn(Projects()), (QStringList{"a.log", "a.tpr"}));
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/missing"));
    }
}

// A new project whose file can't be written never takes the place of the
// loaded one.
class NewProjectTest : public SaveAsWithLogTest {};

// Each case fails the Open that would create a new project at a different step. It then checks
// that a stays loaded and tracked, every log keeps its place and records, no message is shown, and
// only a.tpr was backed up.
TEST_F(NewProjectTest, AFirstSaveThatFailsKeepsTheLoadedProjectTracked) {
    struct Case {
        const char* name;
        QString path;
        QString blocker;  // a folder made first
        QByteArray otherLog;  // the log of Path, when it is not the loaded one
        bool breakBackups;
        // The new file's rename fails once the loaded project's log went
        // aside, with the open record that the tracking appended on stopping.
        bool newFileFails;
        const char* error;
    };
    // The name is long enough that the files built from it can't be created.
    const QString longName = Projects() + QString(245, u'n');
    const QByteArray otherRecords = TestBytes().Header().Record(kNow - 3, 2, 60).data();
    const Case cases[] = {
        {"a name too long for its files", longName, {}, {}, false, false, "is too long"},
        {"a folder named like its project file", B(), B() + ".tpr", {}, false, false, ""},
        {"the same, beside a log with records", B(), B() + ".tpr", otherRecords, false, false, ""},
        {"the loaded project, its own save failing first", A(), {}, {}, true, false, ""},
        {"the loaded project, failing once its log is aside", A(), {}, {}, false, true, "a.tpr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.blocker.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(c.blocker));
        }
        QStringList files{"a.log", "a.tpr"};
        if (!c.otherLog.isEmpty()) {
            WriteFileBytes(c.path + ".log", c.otherLog);
            files.append(QFileInfo(c.path + ".log").fileName());
        }
        // The backups are written first: a folder that can't be made fails
        // the loaded project's save before anything else.
        conf->AutoBkpFolder = dir.path() + (c.breakBackups ? "/plain-file/sub" : "/Backups/");
        if (c.breakBackups) WriteFileBytes(dir.path() + "/plain-file", "x");
        answer = true;
        const QByteArray log = ReadFileBytes(A() + ".log");
        const int records = Records(A() + ".log");
        TProject* before = loader->Project();
        events.clear();
        bool logWentAside = false;
        // logWentAside turns true once a.log.damaged exists at any rename and stays true. Only the
        // last case then fails, with EIO, the rename that would put the new a.tpr in place.
        const ScopedRenameFault fault([&](const QString&, const QString& to) {
            logWentAside = logWentAside || QFileInfo::exists(A() + ".log.damaged");
            return c.newFileFails && to == A() + ".tpr" && logWentAside ? EIO : 0;
        });
        try {
            loader->Open(c.path, true);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString(e.what()).contains(c.error)) << e.what();
        }

        // Only the last case reaches the step where a's log is aside, which also shows the other
        // cases failed earlier.
        EXPECT_EQ(logWentAside, c.newFileFails) << "the failure came at the step meant";
        EXPECT_EQ(loader->Project(), before);
        EXPECT_EQ(loader->FileName(), A());
        ASSERT_NE(loader->Log(), nullptr);
        EXPECT_EQ(loader->Log()->FileName(), A() + ".log");
        EXPECT_TRUE(events.empty() || events.back() == "thread started") << "tracking goes on";
        EXPECT_EQ(FilesIn(Projects()), files) << "every log is where it was";
        // The log may have gained records, but its earlier bytes are unchanged.
        EXPECT_TRUE(ReadFileBytes(A() + ".log").startsWith(log)) << "no record is lost";
        EXPECT_TRUE(messages.messages.isEmpty()) << "the caller tells of the error";
        if (!c.otherLog.isEmpty()) {
            EXPECT_EQ(ReadFileBytes(c.path + ".log"), c.otherLog);
        }
        // A backup under the new name would mean its save got past the backup step.
        for (const QString& backup : FilesIn(Backups()))
            EXPECT_TRUE(backup.startsWith("a.tpr.")) << backup.toStdString();
        loader.reset();  // its open record goes to the log it tracks
        // The destruction flush adds one record. In the last case the record flushed when tracking
        // stopped went aside with the log and came back with it, adding a second.
        EXPECT_EQ(Records(A() + ".log"), records + (c.newFileFails ? 2 : 1));
        // Cleans up and reopens a so the next case starts from the same state.
        if (!c.otherLog.isEmpty()) QFile::remove(c.path + ".log");
        conf->AutoBkpFolder = Backups();
        loader = MakeLoader();
        loader->Open(A(), false);
    }
}

// Over the loaded project: its open record joins the records kept aside, and
// the new project tracks into an empty log.
TEST_F(NewProjectTest, OverTheLoadedProjectItsRecordsAreKeptAsideWithTheOpenOne) {
    // Over the loaded project, its log goes to a.log.damaged together with the record flushed on
    // stopping, and the question names that file. The new empty project starts with a header-only
    // log.
    const int records = Records(A() + ".log");
    answer = true;
    loader->Open(A(), true);

    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].contains(A() + ".log.damaged")) << questions[0].toStdString();
    EXPECT_EQ(loader->FileName(), A());
    EXPECT_EQ(loader->Project()->FindByGUID(TestGuid(2)), nullptr);
    EXPECT_EQ(Records(A() + ".log.damaged"), records + 1);
    EXPECT_EQ(QFileInfo(A() + ".log").size(), kLogHeaderSize);
    EXPECT_TRUE(messages.messages.isEmpty());
}

// The new file fails after the log went aside, and the log can't be put
// back either: the user is told where its records stay, the tracking goes
// on into a new empty log, and the next start tells of them again.
TEST_F(NewProjectTest, OverTheLoadedProjectALogThatCantBePutBackIsToldAtTheNextStart) {
    const int records = Records(A() + ".log");
    const QString aside = A() + ".log.damaged";
    TPrjElement* app = loader->Project()->FindByGUID(TestGuid(2));
    ASSERT_NE(app, nullptr);
    // Pointing the statistics at the last record lets the test see them set back once the log is
    // replaced by an empty one.
    app->Statistics.LastLogIndex = records - 1;
    answer = true;
    events.clear();
    {
        // Fails the new project file's rename once the log is aside, and also the rename that
        // would bring the log back.
        const ScopedRenameFault fault([&](const QString& from, const QString& to) {
            const bool newFile = to == A() + ".tpr" && QFileInfo::exists(aside);
            const bool logBack = from == aside && to == A() + ".log";
            return newFile || logBack ? EIO : 0;
        });
        EXPECT_ANY_THROW(loader->Open(A(), true));
    }

    // Since the records can't return to a's log, one error message names the file that holds them.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.messages[0].text.contains(aside))
        << messages.messages[0].text.toStdString();
    EXPECT_EQ(Records(aside), records + 1) << "the open record went aside with the others";
    EXPECT_EQ(loader->FileName(), A());
    // The same entry object shows the old tree was kept, not reloaded.
    EXPECT_EQ(loader->Project()->FindByGUID(TestGuid(2)), app);
    ASSERT_NE(loader->Log(), nullptr);
    EXPECT_EQ(loader->Log()->FileName(), A() + ".log");
    EXPECT_EQ(loader->Log()->Count(), 0);
    EXPECT_EQ(app->Statistics.LastLogIndex, 0) << "the new log is counted from its start";
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "thread started");

    loader.reset();  // the next open record goes to the new log
    EXPECT_EQ(Records(A() + ".log"), 1);
    messages.messages.clear();
    loader = MakeLoader();
    // The next start of a must report the aside file with its record count on a line of its own.
    loader->OpenStartupProject();

    EXPECT_EQ(loader->FileName(), A());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.split(u'\n').contains(
        QString("%1 (%2 records)").arg(aside).arg(records + 1)))
        << messages.messages[0].text.toStdString();
    EXPECT_EQ(Records(aside), records + 1);
}

class KeptAsideStartTest : public ProjectLoaderTest {};

// Every start names the logs kept aside that hold records, with how many
// each holds, whatever the log holds itself; files without a whole record
// are left unsaid.
TEST_F(KeptAsideStartTest, AStartTellsOfEveryLogKeptAsideWithRecords) {
    // Three log states are crossed with four sets of aside files. Only .damaged or .damaged.N
    // files holding at least one whole record are reported, one line each, as (1 record) or (N
    // records).
    const QByteArray header = TestBytes().Header().data();
    const QByteArray one = TestBytes().Header().Record(kNow - 1, 2, 60).data();
    const QByteArray two =
        TestBytes().Header().Record(kNow - 2, 2, 60).Record(kNow - 1, 2, 60).data();
    struct Kept {
        const char* suffix;  // after the log's name
        QByteArray bytes;
        int records;  // 0: not told
    };
    const struct {
        const char* name;
        std::optional<QByteArray> bytes;  // nullopt: missing
    } logs[] = {
        {"a missing log", std::nullopt}, {"an empty log", header}, {"a log with records", two}};
    // .damaged.3 holds the header and 20 bytes, less than one 32-byte record, so it is not
    // reported; .damaged.x is not reported despite its two records.
    const struct {
        const char* name;
        std::vector<Kept> files;
    } asides[] = {
        {"nothing kept aside", {}},
        {"a header kept aside", {{".damaged", header, 0}}},
        {"a record kept aside", {{".damaged.1", one, 1}}},
        {"several kept aside",
         {{".damaged", two, 2},
          {".damaged.1", header, 0},
          {".damaged.2", one, 1},
          {".damaged.3", one.left(kLogHeaderSize + 20), 0},
          {".damaged.x", two, 0}}},  // no name the program gives
    };
    for (const auto& log : logs) {
        for (const auto& aside : asides) {
            SCOPED_TRACE(std::string(log.name) + ", " + aside.name);
            // The Projects folder is rebuilt for each combination so no file from an earlier one
            // is reported.
            QDir(Projects()).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(Projects()));
            WriteProject(Default());
            if (log.bytes) WriteFileBytes(Default() + ".log", *log.bytes);
            bool told = false;
            for (const Kept& kept : aside.files) {
                WriteFileBytes(Default() + ".log" + kept.suffix, kept.bytes);
                told = told || kept.records > 0;
            }
            messages.messages.clear();

            auto loader = MakeLoader();
            loader->OpenStartupProject();

            EXPECT_NE(loader->Project()->FindByGUID(TestGuid(2)), nullptr) << "the project opened";
            ASSERT_EQ(messages.messages.size(), told ? 1 : 0);
            if (told) {
                const QString text = messages.messages[0].text;
                SCOPED_TRACE(text.toStdString());
                const QStringList lines = text.split(u'\n');
                for (const Kept& kept : aside.files) {
                    const QString file = Default() + ".log" + kept.suffix;
                    const auto named = std::count_if(
                        lines.begin(), lines.end(),
                        [&](const QString& line) { return line.startsWith(file + " ("); });
                    EXPECT_EQ(named, kept.records > 0 ? 1 : 0) << kept.suffix;
                    if (kept.records > 0) {
                        EXPECT_TRUE(lines.contains(
                            file + (kept.records == 1
                                        ? QString(" (1 record)")
                                        : QString(" (%1 records)").arg(kept.records))))
                            << kept.suffix;
                    }
                }
                // The message adds holds no records exactly when the log itself is missing or
                // header-only.
                EXPECT_EQ(text.contains("holds no records"), log.bytes != two);
            }
            // Reporting must not change or move any aside file.
            for (const Kept& kept : aside.files)
                EXPECT_EQ(ReadFileBytes(Default() + ".log" + kept.suffix), kept.bytes);
            if (log.bytes) {
                // The log may gain bytes but keeps its own.
                EXPECT_TRUE(ReadFileBytes(Default() + ".log").startsWith(*log.bytes));
            }
        }
    }
}

// A kill at any step of "New..." over a project with records leaves the
// records whole: in the log of the project file they belong to, or kept
// aside, which the next start of that project tells.
class KilledNewProjectTest : public ProjectLoaderTest {
protected:
    QString A() const { return Projects() + "a"; }
    QString B() const { return Projects() + "b"; }

    // Runs "New..." over Target from A's being open in a child killed before
    // rename Kill; false when the child ran to its end.
    bool KilledNewProject(const QString& target, int kill) {
        // The kill is armed only after a is opened, so it counts the renames of the creating Open
        // alone, and it is disarmed before the loader's teardown. nextStart is declared before the
        // loader, so the teardown flush still has it.
        ChildProcess child([&](const std::function<void()>&) {
            double nextStart = kNow - 0.5;
            appendingStart = &nextStart;
            auto loader = MakeLoader();
            loader->Open(A(), false);
            answer = true;
            gRenamesBeforeKill = kill;
            loader->Open(target, true);
            gRenamesBeforeKill = -1;
            return 0;
        });
        // An exit code of 128 plus SIGKILL counts as killed and 0 as run through; any other code
        // fails the test.
        const int code = child.WaitForExit();
        EXPECT_TRUE(code == 0 || code == 128 + SIGKILL) << code;
        return code == 128 + SIGKILL;
    }

    // Target's Records are whole: in its log beside the project file they
    // came with, or kept aside and told at its start.
    void ExpectRecordsFound(const QString& target, const QByteArray& records) {
        // Starts with target as the last loaded project. Records still in its log must come with
        // the project file they belong to, the one holding TestGuid(2), and nothing is told.
        // Otherwise they must be in target.log.damaged, and the start must name that file.
        store.WriteString("Parameters\\ProjectLoader", "LastLoaded", target);
        messages.messages.clear();
        auto loader = MakeLoader();
        loader->OpenStartupProject();
        ASSERT_EQ(loader->FileName(), target);
        if (ReadFileBytes(target + ".log").startsWith(records)) {
            EXPECT_NE(loader->Project()->FindByGUID(TestGuid(2)), nullptr)
                << "the records name no entry of the project file";
            EXPECT_TRUE(messages.messages.isEmpty());
            return;
        }
        const QString aside = target + ".log.damaged";
        EXPECT_TRUE(ReadFileBytes(aside).startsWith(records)) << "the records are lost";
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_TRUE(messages.messages[0].text.contains(aside))
            << messages.messages[0].text.toStdString();
    }

    // Both folders go, so no aside, backup or temporary file from the previous round remains.
    void RemoveFiles() {
        QDir(Projects()).removeRecursively();
        QDir(Backups()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Projects()));
    }
};

// For each target, kill rises by one per round until the child runs to its end, so each rename of
// the creating Open is in turn the one killed before. The loop ends with kill one past the round
// that finished. More than 3 means at least three rounds were killed first; below 100 means some
// round finished.
TEST_F(KilledNewProjectTest, AKillAtAnyStepLosesNoRecord) {
    constexpr int kMostRenames = 100;
    const QByteArray recordsA = TestBytes().Header().Record(kNow - 1, 2, 60).data();
    const QByteArray recordsB = TestBytes().Header().Record(kNow - 2, 2, 60).data();
    const struct {
        const char* name;
        QString target;
    } cases[] = {{"over the open project", A()}, {"over another project", B()}};
    for (const auto& c : cases) {
        int kill = 0;
        for (bool killed = true; killed && kill < kMostRenames; ++kill) {
            SCOPED_TRACE(std::string(c.name) + ", killed before rename " + std::to_string(kill));
            // Every round starts from a and b each holding one record in its log.
            RemoveFiles();
            WriteProject(A());
            WriteFileBytes(A() + ".log", recordsA);
            WriteProject(B());
            WriteFileBytes(B() + ".log", recordsB);

            killed = KilledNewProject(c.target, kill);

            ExpectRecordsFound(c.target, c.target == A() ? recordsA : recordsB);
            // Over b, a's own records must also survive, since a was open when the child was
            // killed.
            if (c.target != A()) {
                EXPECT_TRUE(ReadFileBytes(A() + ".log").startsWith(recordsA));
            }
        }
        EXPECT_GT(kill, 3) << "the steps were not all reached";
        EXPECT_LT(kill, kMostRenames) << "the child never got to its end";
    }
}

}  // namespace
}  // namespace kairon

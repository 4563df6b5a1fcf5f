/*
 * Checks the backup and recovery functions of TProject against real files in a temporary folder.
 * Small files built by SoundFile and DamagedFile stand for sound and damaged project files, and
 * the marker in each tells which one ended up where. WriteFile sets each file's modification time,
 * since rotation, period refresh and backup choice all depend on it. The fixture fakes a project
 * path and a backup folder inside the temporary folder. RecordingUserMessages captures what would
 * be shown to the user, so the wording can be compared exactly.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "base/testing/RecordingUserMessages.h"
#include "model/Project.h"
#include "model/ProjectFileErrors.h"
#include "model/testing/LogFixtures.h"

namespace kairon {
namespace {

// Project files that pass or fail the damage test, told apart by Marker:
// the current magic, the version, the marker, the end marker.
QByteArray SoundFile(const QByteArray& marker) {
    // The marker lies between the 8-byte header and the 4-byte end marker, which is why the
    // rotation test reads it back with mid(8, size - 12).
    return QByteArray("\\Tem\x01\x00\x00\x00", 8) + marker + QByteArray("\x80\x11\xEF\xBE", 4);
}
// Dropping the last three bytes leaves the end marker incomplete, and IsDamaged rejects a
// current-layout file without it.
QByteArray DamagedFile(const QByteArray& marker) { return SoundFile(marker).chopped(3); }

const QDateTime kBase = QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC);

// The file is opened before setFileTime because Qt sets file times only on an open file.
void SetTime(const QString& name, const QDateTime& time) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Writing changes the modification time, so the time is set after the bytes are written.
void WriteFile(const QString& name, const QByteArray& bytes, const QDateTime& time = kBase) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(name).path()));
    WriteFileBytes(name, bytes);
    SetTime(name, time);
}

class BackupsTest : public ::testing::Test {
protected:
    // The project path has no extension, as every TProject backup function expects, and
    // ProjectFile adds ".tpr".
    QString Path() const { return dir.filePath("Projects/work"); }
    QString ProjectFile() const { return Path() + ".tpr"; }
    QString Backups() const { return dir.filePath("Backups"); }
    // Builds the same name as BackupName in ProjectBackups.cpp, with the file name "work" taken
    // from Path.
    QString Backup(const QString& suffix) const { return Backups() + "/work.tpr." + suffix; }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.filePath("Projects")));
    }

    QTemporaryDir dir;
    RecordingUserMessages messages;
};

struct RotationCase {
    int count;
    std::vector<int> present;                   // generations before, generation n holds "g<n>"
    std::map<int, std::string> expected;        // generation -> marker after the save
};

TEST_F(BackupsTest, RotationShiftsGenerationsAndCopiesTheProjectToZero) {
    // The second case moves only generation 2, to 3, and copies the project to 0. With count 1 or
    // 0 nothing shifts and generation 0 is replaced.
    const std::vector<RotationCase> cases{
        {5, {0, 1, 2, 3, 4}, {{0, "project"}, {1, "g0"}, {2, "g1"}, {3, "g2"}, {4, "g3"}}},
        {5, {2}, {{0, "project"}, {3, "g2"}}},
        {1, {0}, {{0, "project"}}},
        {0, {0}, {{0, "project"}}},
    };
    for (const RotationCase& c : cases) {
        QDir(Backups()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Backups()));
        for (int n : c.present)
            WriteFile(Backup(QString::number(n)), SoundFile("g" + QByteArray::number(n)));
        WriteFile(ProjectFile(), SoundFile("project"));

        TProject::RotateBackups(Path(), Backups(), c.count);

        std::map<int, std::string> found;
        // A generation counts as present only when reading it gives some bytes.
        for (int n = 0; n <= 9; ++n) {
            const QByteArray bytes = ReadFileBytes(Backup(QString::number(n)));
            // Keeps just the marker, so the expected map can be written with short names.
            if (!bytes.isEmpty()) found[n] = bytes.mid(8, bytes.size() - 12).toStdString();
        }
        EXPECT_EQ(found, c.expected) << "count " << c.count;
    }
}

TEST_F(BackupsTest, RotationCreatesTheFolderAndSkipsAMissingProjectFile) {
    const QString nested = Backups() + "/deeper/still";
    TProject::RotateBackups(Path(), nested, 5);
    EXPECT_TRUE(QFileInfo(nested).isDir());
    EXPECT_TRUE(QDir(nested).isEmpty());

    WriteFile(Backup("0"), SoundFile("g0"));
    TProject::RotateBackups(Path(), Backups(), 5);
    EXPECT_EQ(ReadFileBytes(Backup("0")), SoundFile("g0"));
    EXPECT_FALSE(QFileInfo::exists(Backup("1")));
}

TEST_F(BackupsTest, ACopyThatFailsIsReported) {
    // Newer than the folders below by more than a week, so both copies are due.
    WriteFile(ProjectFile(), SoundFile("project"), QDateTime::currentDateTimeUtc().addDays(10));
    // A folder where generation 0 should go: the copy can't replace it.
    ASSERT_TRUE(QDir().mkpath(Backup("0")));
    try {
        TProject::RotateBackups(Path(), Backups(), 1);
        FAIL() << "no error";
    } catch (const EProject& e) {
        EXPECT_TRUE(QString(e.what()).startsWith("Unable to create backup files.\n")) << e.what();
    }

    ASSERT_TRUE(QDir().mkpath(Backup("daily")));
    try {
        TProject::PeriodicBackup(Path(), Backups(), 1);
        FAIL() << "no error";
    } catch (const EProject& e) {
        EXPECT_TRUE(QString(e.what()).startsWith("Unable to create daily/weekly backup.\n"))
            << e.what();
    }
}

TEST_F(BackupsTest, AFolderThatCantBeMadeIsReported) {
    WriteFile(ProjectFile(), SoundFile("project"));
    WriteFile(dir.filePath("plain-file"), "x");
    // A folder can't be made below a plain file. The runtime_error from MakeFolder must come out
    // as EProject from both functions.
    EXPECT_THROW(TProject::RotateBackups(Path(), dir.filePath("plain-file/sub"), 5), EProject);
    EXPECT_THROW(TProject::PeriodicBackup(Path(), dir.filePath("plain-file/sub"), 7), EProject);
}

struct PeriodCase {
    int days;
    const char* suffix;
    qint64 copyAgeSeconds;  // the project file is this much newer; -1: no copy yet
    bool refreshed;
};

TEST_F(BackupsTest, PeriodCopyIsRefreshedOnlyAfterItsPeriod) {
    // Each period is tried exactly at its length, where the copy is kept, and one second past it,
    // where it is refreshed. A missing copy is always made, and 3 days shows the "bkp" name.
    const std::vector<PeriodCase> cases{
        {1, "daily", 86400 + 1, true},
        {1, "daily", 86400, false},
        {1, "daily", -1, true},
        {7, "weekly", 7 * 86400 + 1, true},
        {7, "weekly", 7 * 86400, false},
        {3, "bkp3", 3 * 86400 + 1, true},
    };
    for (const PeriodCase& c : cases) {
        QDir(Backups()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Backups()));
        const QDateTime projectTime = kBase;
        WriteFile(ProjectFile(), SoundFile("new"), projectTime);
        // A negative age means no copy exists before the call.
        if (c.copyAgeSeconds >= 0)
            WriteFile(Backup(c.suffix), SoundFile("old"), projectTime.addSecs(-c.copyAgeSeconds));

        TProject::PeriodicBackup(Path(), Backups(), c.days);

        const QString copy = Backup(c.suffix);
        EXPECT_EQ(ReadFileBytes(copy), SoundFile(c.refreshed ? "new" : "old"))
            << c.suffix << " " << c.copyAgeSeconds;
        if (c.refreshed) {
            // The copy carries the project file's time, not the time of copying.
            EXPECT_EQ(QFileInfo(copy).lastModified(), projectTime) << c.suffix;
        }
    }
}

TEST_F(BackupsTest, RotatedCopyKeepsTheProjectFileTime) {
    const QDateTime projectTime = kBase.addDays(-40);
    WriteFile(ProjectFile(), SoundFile("project"), projectTime);
    TProject::RotateBackups(Path(), Backups(), 3);
    // The rotated copy carries the project file's time, not the time it was made.
    EXPECT_EQ(QFileInfo(Backup("0")).lastModified(), projectTime);
}

struct BackupFile {
    const char* suffix;
    bool sound;
    qint64 ageDays;
};

struct RecoveryCase {
    std::vector<BackupFile> backups;
    const char* chosen;  // nullptr: none
};

TEST_F(BackupsTest, TheNewestSoundBackupIsChosen) {
    // First case: the damaged "0" is skipped and "1" is newer than "weekly". Second: an equal time
    // keeps "3", which comes earlier in the search order. Third: "daily" is newer than "9".
    // Fourth: "bkp3" is never searched, so nothing is found. Fifth: an empty folder yields an
    // empty name.
    const std::vector<RecoveryCase> cases{
        {{{"0", false, 0}, {"1", true, 1}, {"weekly", true, 7}}, "1"},
        {{{"3", true, 2}, {"daily", true, 2}}, "3"},
        {{{"daily", true, 2}, {"9", true, 3}}, "daily"},
        {{{"0", false, 0}, {"bkp3", true, 0}}, nullptr},
        {{}, nullptr},
    };
    for (const RecoveryCase& c : cases) {
        QDir(Backups()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Backups()));
        for (const BackupFile& b : c.backups) {
            const QByteArray marker(b.suffix);
            WriteFile(Backup(b.suffix), b.sound ? SoundFile(marker) : DamagedFile(marker),
                      kBase.addDays(-b.ageDays));
        }
        const QString best = TProject::FindBestBackup(Path(), Backups());
        EXPECT_EQ(best, c.chosen ? Backup(c.chosen) : QString());
    }
}

TEST_F(BackupsTest, AnUnreadableCandidateIsSkipped) {
    // A folder at a candidate name fails isFile. The final "/" passed below shows that names are
    // still built with a single separator.
    ASSERT_TRUE(QDir().mkpath(Backup("0")));  // a folder where a copy should be
    WriteFile(Backup("1"), SoundFile("one"), kBase.addDays(-3));
    EXPECT_EQ(TProject::FindBestBackup(Path(), Backups() + "/"), Backup("1"));
}

TEST_F(BackupsTest, RecoveryReplacesTheDamagedFileAndKeepsItAside) {
    WriteFile(ProjectFile(), DamagedFile("broken"));
    // The newest candidate is damaged, so the sound "1" must win over the older "weekly".
    WriteFile(Backup("0"), DamagedFile("zero"), kBase);
    WriteFile(Backup("1"), SoundFile("one"), kBase.addDays(-1));
    WriteFile(Backup("weekly"), SoundFile("weekly"), kBase.addDays(-7));

    EXPECT_TRUE(TProject::AutoRecover(Path(), Backups(), true));

    EXPECT_EQ(ReadFileBytes(ProjectFile()), SoundFile("one"));
    // The damaged project file itself is kept, with its bytes unchanged, under ".tpr.damaged".
    EXPECT_EQ(ReadFileBytes(Backup("damaged")), DamagedFile("broken"));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].caption, "Automatic recovery");
    EXPECT_EQ(messages.messages[0].text,
              "The project file \"" + ProjectFile() +
                  "\" was damaged. It was replaced by its "
                  "backup \"" +
                  Backup("1") + "\" of " +
                  QFileInfo(Backup("1")).lastModified().toString("dd.MM.yy hh:mm") +
                  "; what was changed in the project after that time is lost.\nThe damaged "
                  "file was kept as \"" +
                  Backup("damaged") + "\".");
}

TEST_F(BackupsTest, AnEarlierDamagedCopyIsNotOverwritten) {
    WriteFile(ProjectFile(), DamagedFile("second"));
    WriteFile(Backup("damaged"), DamagedFile("first"));
    WriteFile(Backup("2"), SoundFile("two"));

    EXPECT_TRUE(TProject::AutoRecover(Path(), Backups(), true));

    EXPECT_EQ(ReadFileBytes(Backup("damaged")), DamagedFile("first"));
    // The second damaged file gets a free variant of the name instead of replacing the first.
    EXPECT_EQ(ReadFileBytes(Backup("damaged.1")), DamagedFile("second"));
}

TEST_F(BackupsTest, ASoundFileIsLeftAlone) {
    WriteFile(ProjectFile(), SoundFile("fine"));
    EXPECT_TRUE(TProject::AutoRecover(Path(), Backups(), true));
    EXPECT_EQ(ReadFileBytes(ProjectFile()), SoundFile("fine"));
    // A sound file causes no work at all, and not even the backup folder is made.
    EXPECT_FALSE(QFileInfo::exists(Backups()));
}

TEST_F(BackupsTest, WithoutAutoBackupTheDamagedFileIsKeptAndTheUserTold) {
    WriteFile(ProjectFile(), DamagedFile("broken"));
    WriteFile(Backup("0"), SoundFile("zero"));

    EXPECT_FALSE(TProject::AutoRecover(Path(), Backups(), false));

    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].caption, "Unable to recover project file");
    EXPECT_EQ(messages.messages[0].text,
              "The project file is damaged, but the automatic recovery cannot start because the "
              "\"Autobackup\" option is disabled.");
    EXPECT_EQ(ReadFileBytes(Backup("damaged")), DamagedFile("broken"));
    // The damaged file was moved, not copied, so no project file remains to be overwritten.
    EXPECT_FALSE(QFileInfo::exists(ProjectFile()));
}

TEST_F(BackupsTest, WithoutASoundBackupTheDamagedFileIsKeptAndTheFolderNamed) {
    WriteFile(ProjectFile(), DamagedFile("broken"));
    WriteFile(Backup("0"), DamagedFile("zero"));
    // The folder is named in the message exactly as given, with its "/./" left unnormalized.
    const QString asGiven = Backups() + "/./";

    EXPECT_FALSE(TProject::AutoRecover(Path(), asGiven, true));

    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text,
              "The project file is damaged, but the automatic recovery cannot recover it because "
              "no valid backup file was found in the folder \"" +
                  asGiven + "\". Press \"Ok\" to recreate the project file.");
    EXPECT_EQ(ReadFileBytes(Backup("damaged")), DamagedFile("broken"));
}

TEST_F(BackupsTest, ADamagedFileIsMovedAsideAcrossFileSystems) {
    // A temporary folder on another file system, where a move can't be a simple rename. The test
    // is skipped when the folder can't be made or lies on the same device.
    QTemporaryDir other(QStringLiteral("/dev/shm/kairon-backups-XXXXXX"));
    struct stat here {}, there {};
    if (!other.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &here) != 0 ||
        ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 ||
        here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system for the backup folder";

    const QDateTime damagedTime = kBase.addDays(-2);
    WriteFile(ProjectFile(), DamagedFile("broken"), damagedTime);
    WriteFile(other.filePath("work.tpr.4"), SoundFile("four"));

    EXPECT_TRUE(TProject::AutoRecover(Path(), other.path(), true));

    EXPECT_EQ(ReadFileBytes(other.filePath("work.tpr.damaged")), DamagedFile("broken"));
    // Even across file systems, the damaged copy keeps the time the damaged file had.
    EXPECT_EQ(QFileInfo(other.filePath("work.tpr.damaged")).lastModified(), damagedTime);
    EXPECT_EQ(ReadFileBytes(ProjectFile()), SoundFile("four"));
}

TEST_F(BackupsTest, ADamagedFileThatCantBeSetAsideStaysInPlace) {
    WriteFile(ProjectFile(), DamagedFile("broken"));
    WriteFile(dir.filePath("plain-file"), "x");
    // The backup folder can't be made, so the call throws before the move, and the damaged file
    // stays where it was.
    EXPECT_ANY_THROW(TProject::AutoRecover(Path(), dir.filePath("plain-file/sub"), true));
    EXPECT_EQ(ReadFileBytes(ProjectFile()), DamagedFile("broken"));
}

}  // namespace
}  // namespace kairon

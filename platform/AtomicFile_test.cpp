/*
 * Tests WriteFileAtomically and the leftover cleanup. A plain replacement must keep the file's
 * mode and leave no extra entry. Two faults, a full tmpfs and an RLIMIT_FSIZE limit, each run in a
 * forked child through ChildProcess, which reports through its exit code. A path that cannot exist
 * checks the error text, and a table of names checks which files RemoveAtomicWriteLeftovers
 * removes. The fault checks compare the folder afterwards: the old bytes must remain, and only the
 * project and the filler may be listed.
 */
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include <gtest/gtest.h>

#include "platform/testing/ChildProcess.h"

namespace kairon {
namespace {

// Returned by a child that could not set up its fault. The full-disk case accepts it and checks
// nothing more, since mounting needs rights a test run may lack; the file-size case does not
// accept it.
constexpr int kCannotMount = 77;

// Empty for a file that cannot be opened, so a missing file and an empty one read alike.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Hidden entries are listed too, so any leftover is counted.
QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(AtomicFile, ReplacesTheFileAndKeepsItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath("project.tpr");
    ASSERT_TRUE(WriteBytes(path, "old"));
    // A mode the umask would not give, so finding it again afterwards shows the replaced file kept
    // its own permissions.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    WriteFileAtomically(path, "new content");
    EXPECT_EQ(ReadBytes(path), "new content");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Masks off the file-type bits, which would otherwise make 0640 compare unequal.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Only the target is left: the temporary file was renamed over it, not left beside it.
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"project.tpr"});
}

// Each fault runs in a child of its own (a limit, a mount namespace); the
// child's exit code says which check failed.
enum ChildResult { kKept = 0, kNoError = 1, kWrongMessage = 2, kOldFileChanged = 3, kLeftover = 4 };

// Runs in the child. It expects the save to fail in the writing step with Reason, then checks that
// the old bytes are intact and that nothing was left behind.
int SaveOver(const QString& folder, const QByteArray& content, const char* reason) {
    const QString path = folder + "/project.tpr";
    const QByteArray old = ReadBytes(path);
    try {
        WriteFileAtomically(path, content);
        return kNoError;
    } catch (const FileWriteError& e) {
        // A prefix match, since the message may go on after the reason.
        const QString expected = "Unable to write the file \"" + path + "\" (writing): " + reason;
        if (!QString::fromUtf8(e.what()).startsWith(expected)) return kWrongMessage;
    }
    if (ReadBytes(path) != old) return kOldFileChanged;
    // (the project and the filler) The count is exactly 2, so any temporary file still present
    // makes it 3.
    if (FolderEntries(folder).size() != 2) return kLeftover;  // the project and the filler
    return kKept;
}

// A file system without a free block: a small tmpfs in a mount namespace of
// the child's own, filled up.
int SaveIntoFullFileSystem(const QString& folder) {
    // A user namespace together with the mount namespace is tried when a plain mount namespace is
    // refused.
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return kCannotMount;
    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    // Mounted over the test's temporary folder. 64k holds the 3000-byte project, and the filler
    // then takes the rest.
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
        return kCannotMount;
    if (!WriteBytes(folder + "/project.tpr", QByteArray(3000, 'o'))) return kCannotMount;
    QFile filler(folder + "/filler");
    // Unbuffered, so each write reaches the file system and the loop ends at the first write that
    // finds no free block.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return kCannotMount;
    while (filler.write(QByteArray(4096, 'f')) > 0) {
    }
    // The 5000 bytes need blocks the full tmpfs no longer has, so writing the temporary file fails
    // with ENOSPC.
    return SaveOver(folder, QByteArray(5000, 'n'), "No space left on device");
}

int SaveOverFileSizeLimit(const QString& folder) {
    // Ignored, so crossing the limit makes write fail with EFBIG instead of killing the child with
    // SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!WriteBytes(folder + "/project.tpr", QByteArray(3000, 'o')) ||
        !WriteBytes(folder + "/filler", "f"))
        return kCannotMount;
    // 4000 bytes: the 3000-byte project and the 1-byte filler were written before the limit, and
    // the 5000-byte content crosses it.
    const struct rlimit limit { 4000, 4000 };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return SaveOver(folder, QByteArray(5000, 'n'), "File too large");
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    {
        SCOPED_TRACE("file system full");
        QTemporaryDir dir;  // the mount point, seen mounted by the child alone
        const QString folder = dir.path();
        ChildProcess child(
            [&](const std::function<void()>&) { return SaveIntoFullFileSystem(folder); });
        const int result = child.WaitForExit();
        // A child that could not mount is not counted as a failure; any other result must be
        // kKept.
        if (result != kCannotMount) {
            EXPECT_EQ(result, kKept);
        }
    }
    {
        SCOPED_TRACE("file-size limit");
        QTemporaryDir dir;
        const QString folder = dir.path();
        ChildProcess child(
            [&](const std::function<void()>&) { return SaveOverFileSizeLimit(folder); });
        EXPECT_EQ(child.WaitForExit(), kKept);
    }
}

TEST(AtomicFile, AFileThatCannotBeCreatedNamesTheStepAndTheReason) {
    // The folder does not exist, so creating the temporary file fails with ENOENT before anything
    // is written.
    const QString path = "/proc/self/not-here/project.tpr";
    try {
        WriteFileAtomically(path, "x");
        FAIL() << "no error";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.fileName(), path);
        EXPECT_STREQ(e.what(),
                     "Unable to write the file \"/proc/self/not-here/project.tpr\" (creating its "
                     "temporary file): No such file or directory.");
    }
}

TEST(AtomicFile, OnlyOurOwnLeftoverRegularFilesAreRemoved) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        bool leftover;
    };
    // A match needs a non-empty name, then ".saving-", then exactly six letters or digits. Five,
    // seven or a dash fail, and other suffixes of a project file are kept.
    const Case cases[] = {
        {"default.tpr.saving-a1B2c3", true},
        {"default.tpr.0.saving-ZZZZZZ", true},
        {"default.tpr", false},
        {"default.tpr.weekly", false},
        {"default.tpr.bkp123", false},
        {"default.tpr.aB3dE6", false},
        {"default.tpr.saving-a1B2c", false},
        {"default.tpr.saving-a1B2c3d", false},
        {"default.tpr.saving-a1B-c3", false},
        {".saving-a1B2c3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsAtomicWriteLeftover(c.name), c.leftover);
        // Each name is also created as a file, so the removal below can be checked against the
        // same table.
        ASSERT_TRUE(WriteBytes(dir.filePath(c.name), "x"));
    }
    // Of our pattern but no regular file: left alone.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.saving-abcdef"));
    // The link points to a regular file, so a check that followed it would take it for one.
    ASSERT_TRUE(QFile::link(dir.filePath("default.tpr"), dir.filePath("link.saving-abcdef")));

    // Two: of all the entries, only those two are regular files that match the pattern.
    EXPECT_EQ(RemoveAtomicWriteLeftovers(dir.path()), 2);
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.leftover) << c.name;
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.saving-abcdef")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("link.saving-abcdef")).isSymLink());
}

}  // namespace
}  // namespace kairon

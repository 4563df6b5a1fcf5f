/*
 * Tests FileInstanceLock on a lock folder under a fresh temporary root. It covers the folder and
 * file the lock creates, exclusion between processes and between objects, and release on a crash
 * and on destruction. It also covers the refusal of unsafe setups and where the default lock
 * lives. Forked ChildProcess helpers hold or probe the lock from a second process.
 */
#include "platform/ipc/FileInstanceLock.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScopedEnvironmentVariable.h"

namespace kairon {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An arbitrary uid that files are given away to; the cases using it need root.
constexpr uid_t kOtherUser = 54321;
constexpr const char* kFileName = "TMPR_already_running.lock";

class FileInstanceLockTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place and creates the folder with mode 0700.
        char pattern[] = "/tmp/kairon-lock-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // The lock folder itself is not created here, so Acquire has to make it.
        folder_ = root_ + "/kairon";
    }
    // Removes the root, with everything planted in it, after each test.
    void TearDown() override { fs::remove_all(root_); }

    FileInstanceLock MakeLock() const { return FileInstanceLock(folder_, kFileName); }
    std::string LockPath() const { return folder_ + "/" + kFileName; }

    std::string root_;
    std::string folder_;
};

TEST_F(FileInstanceLockTest, CreatesPrivateFolderAndTakesTheLock) {
    FileInstanceLock lock = MakeLock();
    const LockResult result = lock.Acquire();
    ASSERT_EQ(result.outcome, LockOutcome::Acquired) << result.error;

    struct stat info {};
    ASSERT_EQ(lstat(folder_.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Only the permission bits are compared, so the file-type bits in st_mode play no part.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_regular_file(LockPath()));
}

TEST_F(FileInstanceLockTest, SecondHolderIsRefusedUntilTheFirstProcessDies) {
    // The child takes the lock, reports ready, then pauses so that the lock stays held until it is
    // killed; returning 1 reports a failed take.
    ChildProcess holder([this](const std::function<void()>& ready) {
        FileInstanceLock lock = MakeLock();
        if (lock.Acquire().outcome != LockOutcome::Acquired) return 1;
        ready();
        pause();
        return 0;
    });
    ASSERT_TRUE(holder.WaitUntilReady(10s));

    FileInstanceLock mine = MakeLock();
    // From this process the flock is seen as held by the child.
    EXPECT_EQ(mine.Acquire().outcome, LockOutcome::HeldByAnotherProcess);

    holder.Kill();  // no clean-up runs: the kernel alone releases the lock
    // The same object retries, and succeeds: its refused attempt kept no descriptor.
    const LockResult afterCrash = mine.Acquire();
    ASSERT_EQ(afterCrash.outcome, LockOutcome::Acquired) << afterCrash.error;

    // A fresh process must now be refused, since this process holds the lock; exit code 0 means it
    // was.
    ChildProcess latecomer([this](const std::function<void()>&) {
        FileInstanceLock lock = MakeLock();
        return lock.Acquire().outcome == LockOutcome::HeldByAnotherProcess ? 0 : 1;
    });
    EXPECT_EQ(latecomer.WaitForExit(), 0);
}

TEST_F(FileInstanceLockTest, ReleasesTheLockWhenDestroyed) {
    {
        FileInstanceLock first = MakeLock();
        ASSERT_EQ(first.Acquire().outcome, LockOutcome::Acquired);
        // flock locks belong to the open file description, so a second open within the same
        // process is refused too; the outcome still reads HeldByAnotherProcess.
        FileInstanceLock second = MakeLock();
        EXPECT_EQ(second.Acquire().outcome, LockOutcome::HeldByAnotherProcess);
    }
    // Destroying first closed its descriptor, and that released the lock.
    FileInstanceLock again = MakeLock();
    EXPECT_EQ(again.Acquire().outcome, LockOutcome::Acquired);
}

// One unsafe setup: whether it needs root, how it is planted, and a text that the error must
// contain.
struct RefusedCase {
    const char* title;
    bool needsRoot;
    // Plants the unsafe setup; gets the test's root and lock folder.
    std::function<void(const std::string& root, const std::string& folder)> plant;
    const char* errorPart;
};

void MakeFolder(const std::string& path, mode_t mode) {
    // Created with mode 0700, then set with chmod to the wanted mode, so the umask cannot change
    // the result.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

TEST_F(FileInstanceLockTest, RefusesFoldersAndFilesOthersCouldControl) {
    const RefusedCase cases[] = {
        {"folder is a symbolic link", false,
         [](const std::string& root, const std::string& folder) {
             MakeFolder(root + "/elsewhere", 0700);
             // The folder path is a link to a real private folder elsewhere; O_NOFOLLOW refuses
             // it.
             fs::create_directory_symlink(root + "/elsewhere", folder);
         },
         "is a symbolic link"},
        {"folder open to group and others", false,
         [](const std::string&, const std::string& folder) { MakeFolder(folder, 0755); },
         "is open to other users (mode 0755)"},
        {"folder is a plain file", false,
         [](const std::string&, const std::string& folder) { std::ofstream(folder) << "x"; },
         "is not a folder"},
        {"lock file is a dangling symbolic link", false,
         [](const std::string& root, const std::string& folder) {
             MakeFolder(folder, 0700);
             // The link points at a file that does not exist; following it would create
             // root/planted, which the loop checks is absent.
             fs::create_symlink(root + "/planted", folder + "/" + kFileName);
         },
         "is a symbolic link"},
        {"folder owned by another user", true,
         [](const std::string&, const std::string& folder) {
             MakeFolder(folder, 0700);
             ASSERT_EQ(chown(folder.c_str(), kOtherUser, kOtherUser), 0);
         },
         "belongs to user 54321"},
        {"lock file owned by another user", true,
         [](const std::string&, const std::string& folder) {
             MakeFolder(folder, 0700);
             const std::string file = folder + "/" + kFileName;
             // An empty file is written so that there is something to give away.
             std::ofstream(file) << "";
             ASSERT_EQ(chown(file.c_str(), kOtherUser, kOtherUser), 0);
         },
         "belongs to user 54321"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.title);
        if (c.needsRoot && geteuid() != 0) continue;  // only root can give a file away
        // Each case starts from an empty root of mode 0700.
        fs::remove_all(root_);
        MakeFolder(root_, 0700);
        c.plant(root_, folder_);

        FileInstanceLock lock = MakeLock();
        const LockResult result = lock.Acquire();
        EXPECT_EQ(result.outcome, LockOutcome::Failed);
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
        // Nothing may be created through a refused link: neither the link's target nor a lock file
        // in the folder the link points to.
        EXPECT_FALSE(fs::exists(root_ + "/planted"));
        EXPECT_FALSE(fs::exists(root_ + "/elsewhere/" + kFileName));
    }
}

TEST(InstanceLockPlaceTest, OneFolderPerUserAndNamespaceBesideTheSharedObjects) {
    // Without a namespace the result is the bare per-user folder.
    EXPECT_EQ(InstanceLockFolder(1000, ""), "/dev/shm/kairon-1000");
    EXPECT_EQ(InstanceLockFolder(0, "ctest-x"), "/dev/shm/kairon-0-ctest-x");
    // Slashes in the namespace are replaced, so the name cannot reach outside /dev/shm.
    EXPECT_EQ(InstanceLockFolder(7, "../a/b"), "/dev/shm/kairon-7-.._a_b");
}

TEST(InstanceLockPlaceTest, TheRuntimeFolderPlaysNoPart) {
    const ScopedEnvironmentVariable nameSpace("KAIRON_IPC_NAMESPACE", "place-test");
    // Absolute, relative, empty and null runtime folders must all give the same lock folder.
    for (const char* runtimeDir : {"/run/user/test", "relative/run", "", static_cast<const char*>(nullptr)}) {
        const ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", runtimeDir);
        // The default lock takes its namespace from KAIRON_IPC_NAMESPACE, set above, as the
        // expected folder shows.
        const FileInstanceLock lock;
        EXPECT_EQ(lock.Folder(), "/dev/shm/kairon-" + std::to_string(getuid()) + "-place-test");
        EXPECT_EQ(lock.FileName(), "TMPR_already_running.lock");
    }
}

}  // namespace
}  // namespace kairon

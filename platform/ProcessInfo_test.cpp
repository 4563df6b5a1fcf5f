/*
 * Tests both /proc readers against this process, a child whose executable was removed, an unreaped
 * zombie, a child running under another real user, and pids that name no process: 0, a reaped
 * child's pid and the largest 32-bit value.
 */
#include "platform/ProcessInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "platform/testing/PollUntil.h"
#include "platform/testing/TaskState.h"

namespace kairon {
namespace {

// A pid that was in use and is free again.
uint32_t DeadPid() {
    // The child exits at once and is reaped before returning, so its pid has no /proc entry unless
    // it has been reused.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return static_cast<uint32_t>(child);
}

TEST(ProcessExecutablePathTest, OwnProcessGivesThisTestProgram) {
    const QString path = ProcessExecutablePath(static_cast<uint32_t>(getpid()));
    EXPECT_TRUE(QFileInfo(path).isAbsolute()) << path.toStdString();
    // The name of this test's own binary.
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("platform_processinfo_test"));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(ProcessExecutablePathTest, DeletedExecutableKeepsItsPathWithoutTheDeletedMark) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The space in the name checks that only the trailing " (deleted)" mark is chopped, not text
    // at an earlier space.
    const QString copy = dir.filePath(QStringLiteral("Sleeper Copy"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), copy));
    // Owner read and execute only.
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));
    QProcess process;
    process.start(copy, {QStringLiteral("30")});
    ASSERT_TRUE(process.waitForStarted());
    // Removed while the process runs, so the exe link now ends in " (deleted)".
    ASSERT_TRUE(QFile::remove(copy));

    EXPECT_EQ(ProcessExecutablePath(static_cast<uint32_t>(process.processId())), copy);
    process.kill();
    process.waitForFinished();
}

TEST(ProcessExecutablePathTest, ZombieFallsBackToTheCommandName) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // comm holds the executable's file name, so the expected fallback is "true".
        execl("/bin/true", "true", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Not reaped yet: the process stays as a zombie, whose executable link
    // can't be read.
    ASSERT_TRUE(PollUntil([&] { return TaskState(child) == 'Z'; }));
    EXPECT_EQ(ProcessExecutablePath(static_cast<uint32_t>(child)), QStringLiteral("true"));
    waitpid(child, nullptr, 0);
}

TEST(ProcessExecutablePathTest, UnknownProcessesGiveEmptyText) {
    EXPECT_EQ(ProcessExecutablePath(0), QString());
    EXPECT_EQ(ProcessExecutablePath(DeadPid()), QString());
    // 0xFFFFFFFF lies far above Linux's pid limit.
    EXPECT_EQ(ProcessExecutablePath(0xFFFFFFFFu), QString());
}

TEST(ProcessRealUserIdTest, KnownProcessesGiveTheirUser) {
    const pid_t zombie = fork();
    ASSERT_GE(zombie, 0);
    if (zombie == 0) _exit(0);
    ASSERT_TRUE(PollUntil([&] { return TaskState(zombie) == 'Z'; }));
    // getuid gives the real id, wrapped in an optional to compare with the result.
    const std::optional<uint32_t> user = getuid();
    EXPECT_EQ(ProcessRealUserId(static_cast<uint32_t>(getpid())), user) << "own process";
    EXPECT_EQ(ProcessRealUserId(static_cast<uint32_t>(zombie)), user) << "zombie";
    waitpid(zombie, nullptr, 0);
}

// The real id, not the effective one, names the user who started it.
TEST(ProcessRealUserIdTest, AnotherUsersProcessGivesItsRealUser) {
    // Only root can make a child whose real id differs from its own.
    if (geteuid() != 0) GTEST_SKIP() << "only root can start another user's process";
    constexpr uid_t kOther = 65534;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The real id becomes kOther while the effective and saved ids stay 0, so only the real id
        // tells the users apart.
        if (setresuid(kOther, 0, 0) != 0) _exit(1);
        // pause keeps the child alive until the guard's SIGKILL.
        pause();
        _exit(0);
    }
    // The guard kills and reaps the child on every way out of the test, including a failed
    // expectation.
    const auto reaped = qScopeGuard([child] {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    });
    // Polled, because the child may not have called setresuid yet when the test first reads its
    // status.
    EXPECT_TRUE(PollUntil([&] {
        return ProcessRealUserId(static_cast<uint32_t>(child)) == kOther;
    })) << "read "
        << ProcessRealUserId(static_cast<uint32_t>(child)).value_or(-1);
}

TEST(ProcessRealUserIdTest, UnknownProcessesGiveNoUser) {
    EXPECT_EQ(ProcessRealUserId(0), std::nullopt);
    EXPECT_EQ(ProcessRealUserId(DeadPid()), std::nullopt);
    EXPECT_EQ(ProcessRealUserId(0xFFFFFFFFu), std::nullopt);
}

}  // namespace
}  // namespace kairon

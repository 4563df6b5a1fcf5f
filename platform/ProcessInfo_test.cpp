#include "platform/ProcessInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/testing/PollUntil.h"
#include "platform/testing/TaskState.h"

namespace kairon {
namespace {

// A pid that was in use and is free again.
uint32_t DeadPid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return static_cast<uint32_t>(child);
}

TEST(ProcessExecutablePathTest, OwnProcessGivesThisTestProgram) {
    const QString path = ProcessExecutablePath(static_cast<uint32_t>(getpid()));
    EXPECT_TRUE(QFileInfo(path).isAbsolute()) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("platform_processinfo_test"));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(ProcessExecutablePathTest, DeletedExecutableKeepsItsPathWithoutTheDeletedMark) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("Sleeper Copy"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), copy));
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));
    QProcess process;
    process.start(copy, {QStringLiteral("30")});
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(QFile::remove(copy));

    EXPECT_EQ(ProcessExecutablePath(static_cast<uint32_t>(process.processId())), copy);
    process.kill();
    process.waitForFinished();
}

TEST(ProcessExecutablePathTest, ZombieFallsBackToTheCommandName) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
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
    EXPECT_EQ(ProcessExecutablePath(0xFFFFFFFFu), QString());
}

}  // namespace
}  // namespace kairon

/*
 * Tests RunProgramBriefly with small shell scripts in a temporary folder. It covers an exit code
 * passed back with an argument that contains a space, programs that are missing or cannot be
 * executed, and a program that outlives the wait. The last case checks that the call returns after
 * the wait rather than at the program's end, that the program is still running, and that it is no
 * child of the test process.
 */
#include "platform/BriefRun.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include "platform/testing/PollUntil.h"

namespace kairon {
namespace {

class BriefRunTest : public ::testing::Test {
protected:
    // Writes the script after a shell line and makes it readable, writable and executable by its
    // owner only; returns its path.
    QString Script(const char* name, const QByteArray& body) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(BriefRunTest, GivesTheExitCodeOfAProgramThatEndsInTime) {
    // Exits with 9 if the argument arrived split or changed, so a 3 shows it came as one word.
    const QString script = Script("ends-with-3", "test \"$1\" = 'a b' || exit 9\nexit 3\n");
    const TBriefRun run = RunProgramBriefly(script, {QStringLiteral("a b")}, 1000);
    EXPECT_EQ(run.outcome, TBriefRun::Outcome::Finished);
    EXPECT_EQ(run.exitCode, 3);
}

TEST_F(BriefRunTest, AMissingOrUnrunnableProgramIsNotStarted) {
    EXPECT_EQ(RunProgramBriefly(QStringLiteral("kairon-no-such-program"), {}, 1000).outcome,
              TBriefRun::Outcome::NotStarted);
    // Executable, but nothing the system can run.
    const QString broken = Script("broken", "");
    // Overwrites the script with bytes that begin like an ELF header but are not one, so execv
    // fails even though the file is executable.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "\x7f"
        "ELF garbage");
    file.close();
    EXPECT_EQ(RunProgramBriefly(broken, {}, 1000).outcome, TBriefRun::Outcome::NotStarted);
}

TEST_F(BriefRunTest, AProgramStillRunningIsLeftRunningAndIsNoChildOfOurs) {
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    // Written when the program ends: a call that came back only then shows it.
    const QString endFile = dir.filePath(QStringLiteral("ended"));
    // The pid goes to a temporary name and is then moved, so the test never reads a half-written
    // pid file.
    const QString script = Script("sleeps",
                                  "echo $$ > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n"
                                  "sleep 60\n"
                                  "echo > \"$2\"\n");
    const TBriefRun run = RunProgramBriefly(script, {pidFile, endFile}, 1000);
    // The call waits 1000 ms against a 60-second sleep.
    EXPECT_FALSE(QFile::exists(endFile)) << "back at the program's end, not after its second";
    EXPECT_EQ(run.outcome, TBriefRun::Outcome::StillRunning);

    ASSERT_TRUE(PollUntil([&] { return QFile::exists(pidFile); }));
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t pid = file.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(kill(pid, 0), 0) << "still running";
    errno = 0;
    // ECHILD shows the program was forked by the intermediate, not by the test process.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "no child of the test";
    // The program leads a session of its own: its sleep goes with it.
    kill(-pid, SIGTERM);
}

}  // namespace
}  // namespace kairon

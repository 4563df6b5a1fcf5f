/*
 * Runs the built launcher from a temporary folder whose name holds a blank, an apostrophe and
 * double quotes. With an executable "kairon" beside it, the launcher must exit 0 and start that
 * file by its full path with no arguments. Without it, the launcher must exit 1, write its failure
 * text to standard error and start nothing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"

namespace {

using kairon::BuildTreePath;
using kairon::PollUntil;

// A folder whose path holds blanks and quotes, with a copy of the launcher.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = dir.filePath("Time Tracker's \"tools\"");
        ASSERT_TRUE(QDir().mkpath(folder));
        // The copy keeps the launcher's own folder resolvable, so it looks for the program in this
        // quoted folder.
        ASSERT_TRUE(QFile::copy(BuildTreePath(KAIRON_TMPRLOADER), folder + "/tmprloader"));
    }
    int RunLauncher(QString* errors = nullptr) {
        QProcess launcher;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MARKER", marker);
        // With no display variables, the launcher's failure path only writes to standard error and
        // never opens a message box that would block the wait.
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        launcher.setProcessEnvironment(env);
        launcher.start(folder + "/tmprloader", {});
        EXPECT_TRUE(launcher.waitForFinished(30000));
        if (errors != nullptr) *errors = QString::fromLocal8Bit(launcher.readAllStandardError());
        return launcher.exitCode();
    }

    QTemporaryDir dir;
    QString folder;
    // Initialised from dir, which works only because dir is declared first and so is built first.
    QString marker = dir.filePath("started");
};

TEST_F(LauncherTest, StartsTheProgramBesideItInAFolderWithBlanksAndQuotes) {
    // A stand-in program that writes the path it was started by and the
    // number of its arguments.
    const QString stub = folder + "/kairon";
    QFile file(stub);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writing to a ".tmp" file and then renaming it makes the marker appear only when complete, so
    // the poll never reads half a line.
    file.write("#!/bin/sh\nprintf '%s|%s' \"$0\" \"$#\" > \"$MARKER.tmp\" && mv \"$MARKER.tmp\" \"$MARKER\"\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(RunLauncher(), 0);
    // The launcher does not wait for the program, so the marker can appear after the launcher has
    // exited.
    PollUntil([&] { return QFile::exists(marker); });
    QFile result(marker);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << "the program was not started";
    // "$0" is the path the program was started by and "$#" its argument count, so the expected
    // text is the full quoted path, then "|0".
    EXPECT_EQ(QString::fromLocal8Bit(result.readAll()), stub + "|0");
}

TEST_F(LauncherTest, WithoutTheProgramItSaysSoAndFails) {
    QString errors;
    EXPECT_EQ(RunLauncher(&errors), 1);
    EXPECT_TRUE(errors.contains("Unable to load Tempiro Desk Chronicle (kairon).")) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(marker));
}

}  // namespace

/*
 * Tests the autostart entry against a temporary configuration home. It covers creation,
 * replacement, removal, name checks and write failures, and the fallback folder when
 * XDG_CONFIG_HOME is unset or relative. The fixture's TemporaryConfigHome is the folder that
 * GetStartupFolder sees, as the first test checks.
 */
#include "platform/autostart/StartupShortcut.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/autostart/DesktopEntry.h"
#include "platform/testing/TemporaryConfigHome.h"

namespace kairon {
namespace {

const QString kName = "TMPR Loader";
const QString kTarget = "/opt/kairon/bin/tmprloader";

QByteArray FileText(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as empty, so the comparison fails instead of the test
    // crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class StartupShortcutTest : public ::testing::Test {
protected:
    // The path the entry for kName must take: the name plus .desktop in the autostart folder.
    QString EntryPath() const { return home_.Path() + "/autostart/TMPR Loader.desktop"; }
    TemporaryConfigHome home_;
};

TEST_F(StartupShortcutTest, CreateWritesTheEntryAndRemoveDeletesIt) {
    EXPECT_EQ(GetStartupFolder(), home_.Path() + "/autostart");
    EXPECT_FALSE(StartupShortcutExists(kName));

    SetStartupShortcut(kTarget, kName, true);
    EXPECT_TRUE(StartupShortcutExists(kName));
    // The file holds exactly the bytes that ApplicationEntryText builds.
    EXPECT_EQ(FileText(EntryPath()), ApplicationEntryText(kTarget, kName));

    SetStartupShortcut(kTarget, kName, false);
    EXPECT_FALSE(StartupShortcutExists(kName));
    EXPECT_FALSE(QFile::exists(EntryPath()));
}

TEST_F(StartupShortcutTest, CreateReplacesAnOlderEntry) {
    SetStartupShortcut("/old/place/tmprloader", kName, true);
    SetStartupShortcut(kTarget, kName, true);
    EXPECT_EQ(FileText(EntryPath()), ApplicationEntryText(kTarget, kName));
    // Counting the files, hidden ones included, shows that the replacing write left no second file
    // behind.
    EXPECT_EQ(QDir(home_.Path() + "/autostart").entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(StartupShortcutTest, RemovingAMissingEntryDoesNothing) {
    EXPECT_NO_THROW(SetStartupShortcut(kTarget, kName, false));
    // Removing an entry that does not exist must not create the autostart folder.
    EXPECT_FALSE(QFileInfo::exists(home_.Path() + "/autostart"));
}

TEST_F(StartupShortcutTest, NamesCannotLeaveTheFolder) {
    // Empty, parent-relative, nested and null-holding names; each must throw before anything is
    // created, which the check on the empty home after the loop confirms.
    for (const QString& name : {QString(), QString("../TMPR Loader"), QString("a/b"),
                                QString("x") + QChar(u'\0')}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(SetStartupShortcut(kTarget, name, true), std::invalid_argument);
        EXPECT_THROW(StartupShortcutExists(name), std::invalid_argument);
    }
    EXPECT_TRUE(QDir(home_.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(StartupShortcutTest, AnEntryThatCannotBeWrittenRaisesAndKeepsTheOldOne) {
    SetStartupShortcut(kTarget, kName, true);
    // A folder in the way of the new file's name: the old entry stays.
    ASSERT_TRUE(QDir().mkpath(home_.Path() + "/autostart/Other.desktop"));
    EXPECT_THROW(SetStartupShortcut(kTarget, "Other", true), AutostartError);

    // The old entry is deleted and the folder replaced by a plain file, so mkpath fails and
    // WriteEntry raises AutostartError.
    ASSERT_TRUE(QFile::remove(EntryPath()));
    // A QFile on the folder's own path; opened for writing once the folder is gone, it creates a
    // plain file there.
    QFile blocker(home_.Path() + "/autostart");
    ASSERT_TRUE(QDir(home_.Path() + "/autostart").removeRecursively());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    EXPECT_THROW(SetStartupShortcut(kTarget, kName, true), AutostartError);
}

TEST(StartupFolder, DefaultsToTheHomeConfigFolder) {
    QTemporaryDir home;
    // HOME and XDG_CONFIG_HOME are saved, along with whether the latter was set at all, so that
    // both can be put back after the loop.
    const QByteArray oldHome = qgetenv("HOME");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    // An empty value and a relative value must both fall back to .config/autostart under the
    // temporary home.
    for (const QByteArray& config : {QByteArray(), QByteArray("relative/config")}) {
        qputenv("XDG_CONFIG_HOME", config);
        EXPECT_EQ(GetStartupFolder().toStdString(), (home.path() + "/.config/autostart").toStdString())
            << config.data();
    }
    qputenv("HOME", oldHome);
    if (hadConfig)
        qputenv("XDG_CONFIG_HOME", oldConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace kairon

#include "tracking/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kairon {
namespace {

void WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProgramFoldersTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8()); }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }
    QTemporaryDir root;
};

TEST_F(ProgramFoldersTest, UserFoldersLieBelowXdgDataHome) {
    const ProgramFolders f = LocateProgramFolders(root.filePath("bin"));
    const QString program = root.filePath("data") + "/Quenmark/Kairon/";
    EXPECT_EQ(f.Program, program);
    EXPECT_EQ(f.Projects, program + "Projects/");
    EXPECT_EQ(f.ElLibs, program + "ElLibs/");
    EXPECT_EQ(f.Docs, program + "Docs/");
    EXPECT_EQ(f.Templates, program + "Templates/");
    EXPECT_EQ(f.AutoGrp, program + "AutoGrp/");
    EXPECT_EQ(f.Install, root.filePath("bin") + "/");

    ASSERT_TRUE(CreateProgramFolders(f));
    for (const QString& folder : {f.Projects, f.ElLibs, f.Docs, f.Templates, f.AutoGrp})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
}

TEST_F(ProgramFoldersTest, ARelativeXdgDataHomeIsIgnored) {
    const QString home = QDir::homePath() + "/.local/share/Quenmark/Kairon/";
    for (const char* value : {"relative/data", "", "./data"}) {
        qputenv("XDG_DATA_HOME", value);
        EXPECT_EQ(LocateProgramFolders(root.filePath("bin")).Program, home) << value;
    }
}

TEST_F(ProgramFoldersTest, ShippedDataBesideTheProgramIsPreferred) {
    QDir().mkpath(root.filePath("share/kairon"));
    EXPECT_EQ(LocateProgramFolders(root.filePath("bin")).ShippedData,
              QDir::cleanPath(root.filePath("share/kairon")) + "/");
    // Without it, the configured install location is used.
    EXPECT_NE(LocateProgramFolders(root.filePath("elsewhere/bin")).ShippedData,
              QDir::cleanPath(root.filePath("elsewhere/share/kairon")) + "/");
}

TEST_F(ProgramFoldersTest, SeedingAddsMissingTemplatesAndKeepsTheUsersOwn) {
    WriteFile(root.filePath("share/kairon/Templates/report.tpl"), "shipped report");
    WriteFile(root.filePath("share/kairon/Templates/report.ini"), "shipped settings");
    const ProgramFolders located = LocateProgramFolders(root.filePath("bin"));
    ASSERT_TRUE(CreateProgramFolders(located));
    WriteFile(located.Templates + "report.ini", "user's own settings");

    EXPECT_EQ(SeedTemplates(located).Copied, 1);
    EXPECT_EQ(ReadFile(located.Templates + "report.tpl"), "shipped report");
    EXPECT_EQ(ReadFile(located.Templates + "report.ini"), "user's own settings");
    EXPECT_EQ(SeedTemplates(located).Copied, 0);
    EXPECT_EQ(QDir(located.Templates).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(ProgramFoldersTest, SeedingWritesThroughNoLink) {
    WriteFile(root.filePath("share/kairon/Templates/dangling.tpl"), "shipped report");
    WriteFile(root.filePath("share/kairon/Templates/linked.tpl"), "shipped report");
    WriteFile(root.filePath("outside/kept.tpl"), "outside file");
    const ProgramFolders located = LocateProgramFolders(root.filePath("bin"));
    ASSERT_TRUE(CreateProgramFolders(located));
    ASSERT_TRUE(QFile::link(root.filePath("outside/new.tpl"), located.Templates + "dangling.tpl"));
    ASSERT_TRUE(QFile::link(root.filePath("outside/kept.tpl"), located.Templates + "linked.tpl"));

    TSeedResult seeded = SeedTemplates(located);
    EXPECT_EQ(seeded.Copied, 0);
    seeded.LinksLeftAlone.sort();
    EXPECT_EQ(seeded.LinksLeftAlone,
              (QStringList{located.Templates + "dangling.tpl", located.Templates + "linked.tpl"}));
    EXPECT_FALSE(QFileInfo::exists(root.filePath("outside/new.tpl")));
    EXPECT_EQ(ReadFile(root.filePath("outside/kept.tpl")), "outside file");
    EXPECT_EQ(QFileInfo(located.Templates + "dangling.tpl").symLinkTarget(),
              root.filePath("outside/new.tpl"));
}

}  // namespace
}  // namespace kairon

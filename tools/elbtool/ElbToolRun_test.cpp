// The tool as the build runs it.
#include "model/ElementLibrary.h"
#include "platform/testing/BuildTreePath.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kairon {
namespace {

// Both defaults stand for "no usable run": RunTool returns {} when the tool times out or does not
// exit normally, so exitCode -1 fails every exit-code expectation below.
struct ToolResult {
    int exitCode = -1;
    QString errors;
};

// Only standard error is kept, because the tool reports its problems there; the 30000 ms wait
// bounds a hung tool to 30 seconds.
ToolResult RunTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(BuildTreePath(KAIRON_ELBTOOL_PATH), arguments);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit) return {};
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
}

class ElbToolRunTest : public ::testing::Test {
protected:
    // A failed open is recorded by EXPECT_TRUE but the path is still returned, so the test carries
    // on and fails later where it reads the tool's result.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString fileName = dir_.filePath(name);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return fileName;
    }

    // dir_ must stay declared before output_, because output_ is initialised from it; output_
    // names a directory that does not exist yet, so each test can check whether the tool created
    // it.
    QTemporaryDir dir_;
    const QString output_ = dir_.filePath(QStringLiteral("out/ElLibs"));
};

TEST_F(ElbToolRunTest, WritesBothFilesFromASoundSource) {
    // A retired list holding only a comment retires nothing, so the fixture must pass every rule.
    const QString retired = Write(QStringLiteral("retired.txt"), "# none\n");
    const ToolResult run = RunTool({BuildTreePath(KAIRON_ELBTOOL_FIXTURE), retired, output_});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();

    const TElementLibrary library(QDir(output_).filePath(QStringLiteral("default.elb")));
    EXPECT_EQ(library.Count(), 9);
    EXPECT_EQ(library.FindByID(1502)->GetName(), QStringLiteral(u"Tabellen-B\u00FCro"));
    QFile tree(QDir(output_).filePath(QStringLiteral("category.tre")));
    ASSERT_TRUE(tree.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        tree.readAll(),
        QByteArray(
            "Office\n\tText\n\tSpreadsheets\nInternet\n\tWeb browsers\nDevelopment\n\tIDE\n"));
}

TEST_F(ElbToolRunTest, RefusesABrokenSourceAndWritesNothing) {
    QFile fixture(BuildTreePath(KAIRON_ELBTOOL_FIXTURE));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QString source = Write(QStringLiteral("broken.tsv"), fixture.readAll());
    const QString retired = Write(QStringLiteral("retired.txt"), "1501\n");

    const ToolResult run = RunTool({source, retired, output_});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.errors.contains(source + ": line 9: ID 1501 is retired and must not be used again"))
        << run.errors.toStdString();
    EXPECT_FALSE(QDir(output_).exists());
}

// Three usage errors, each with exit code 2: no arguments, the output directory left out, and a
// source file that does not exist.
TEST_F(ElbToolRunTest, WrongArgumentsOrMissingFilesAreUsageErrors) {
    const QString missing = dir_.filePath(QStringLiteral("missing.tsv"));
    const QString retired = Write(QStringLiteral("retired.txt"), "");
    for (const QStringList& arguments :
         {QStringList{}, QStringList{BuildTreePath(KAIRON_ELBTOOL_FIXTURE), retired},
          QStringList{missing, retired, output_}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        EXPECT_EQ(RunTool(arguments).exitCode, 2);
    }
    EXPECT_FALSE(QDir(output_).exists());
}

}  // namespace
}  // namespace kairon

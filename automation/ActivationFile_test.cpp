/*
 * Tests the automation start-up helpers: how registration switches are read from the command line,
 * how the program path is quoted into the activation file's Exec line, and how that file is
 * written and removed under XDG_DATA_HOME. The last test drives HandleRegistrationSwitch end to
 * end and checks the exit codes it returns, including the failure when the data folder cannot hold
 * the file.
 */
#include "automation/ActivationFile.h"
#include "automation/AutomationStartup.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/testing/ScopedEnvironmentVariable.h"

namespace kairon {
namespace {

// A switch is matched after a leading "/", "-" or "--", in any case, and "automation" counts as
// Embedding. A bare word or a longer word ("regserverx") gives None. Other arguments such as
// "-nopos" are passed over, so the later "/UnRegServer" still decides.
TEST(AutomationSwitchTest, SwitchesTakeAnyPrefixAndCase) {
    const struct {
        QStringList args;
        TAutomationSwitch expected;
    } cases[] = {
        {{"/REGSERVER"}, TAutomationSwitch::RegServer},
        {{"-regserver"}, TAutomationSwitch::RegServer},
        {{"--RegServer"}, TAutomationSwitch::RegServer},
        {{"-nopos", "/UnRegServer"}, TAutomationSwitch::UnregServer},
        {{"--embedding"}, TAutomationSwitch::Embedding},
        {{"-Automation"}, TAutomationSwitch::Embedding},
        {{"regserver"}, TAutomationSwitch::None},
        {{"--regserverx"}, TAutomationSwitch::None},
        {{}, TAutomationSwitch::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseAutomationSwitch(c.args), c.expected) << c.args.join(' ').toStdString();
}

TEST(ActivationFileTest, TheExecLineQuotesThePathForTheBus) {
    EXPECT_EQ(QuoteServiceExecArgument("/opt/k/kairon"), "'/opt/k/kairon'");
    // A single quote ends the quoted run, adds an escaped quote whose backslash is itself doubled,
    // and reopens the run: it's becomes it'\\''s. Spaces need no escape inside the quotes.
    EXPECT_EQ(QuoteServiceExecArgument("/a b/it's/kairon"), "'/a b/it'\\\\''s/kairon'");
    // A backslash inside the quotes is doubled, so /a\b becomes /a\\b, while double quotes pass
    // through unchanged.
    EXPECT_EQ(QuoteServiceExecArgument("/a\\b \"c\"/kairon"), "'/a\\\\b \"c\"/kairon'");
    EXPECT_EQ(ActivationFileText("/a b/kairon"),
              "[D-BUS Service]\nName=com.quenmark.Kairon\nExec='/a b/kairon' --embedding\n");
}

TEST(ActivationFileTest, RegisteringWritesAndUnregisteringRemovesTheFile) {
    QTemporaryDir home;
    // Points the data folder at the temporary directory, so ActivationFilePath resolves below it
    // to the path on the next line.
    ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", home.path().toUtf8().constData());
    const QString path = home.filePath("dbus-1/services/com.quenmark.Kairon.service");
    EXPECT_EQ(ActivationFilePath(), path);

    QString error;
    ASSERT_TRUE(WriteActivationFile("/usr/bin/kairon", &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ActivationFileText("/usr/bin/kairon").toUtf8());
    file.close();

    // A path with a line break would add a second line to the file, so writing is refused and the
    // file already there stays untouched.
    EXPECT_FALSE(WriteActivationFile("/tmp/x\nExec=/bin/evil", &error));
    EXPECT_TRUE(QFile::exists(path));  // left as it was

    EXPECT_TRUE(RemoveActivationFile(&error));
    EXPECT_FALSE(QFile::exists(path));
    // Removing a file that is not there still counts as success.
    EXPECT_TRUE(RemoveActivationFile(&error));  // nothing to remove
}

TEST(ActivationFileTest, TheRegistrationSwitchesEndTheProgramWithTheirResult) {
    QTemporaryDir home;
    ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", home.path().toUtf8().constData());
    // A command line without a registration switch gives nullopt, which means the program goes on
    // starting.
    EXPECT_EQ(HandleRegistrationSwitch({"-nopos"}, "/usr/bin/kairon"), std::nullopt);
    EXPECT_EQ(HandleRegistrationSwitch({"/RegServer"}, "/usr/bin/kairon"), 0);
    EXPECT_TRUE(QFile::exists(ActivationFilePath()));
    EXPECT_EQ(HandleRegistrationSwitch({"--unregserver"}, "/usr/bin/kairon"), 0);
    EXPECT_FALSE(QFile::exists(ActivationFilePath()));

    // A data folder that is a file: the file can't be written.
    QFile blocker(home.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // With a regular file as the data folder, the services folder cannot be created beneath it, so
    // registering fails with exit code 1.
    ScopedEnvironmentVariable blocked("XDG_DATA_HOME", home.filePath("blocked").toUtf8().constData());
    EXPECT_EQ(HandleRegistrationSwitch({"-regserver"}, "/usr/bin/kairon"), 1);
}

}  // namespace
}  // namespace kairon

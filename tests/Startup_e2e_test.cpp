// The whole program started as a user would: single instance, folders,
// settings and orderly end on SIGTERM.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr const char* kAlreadyRunning = "Tempiro Desk Chronicle is already running.";

bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 15000) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (condition()) return true;
        QThread::msleep(50);
    }
    return condition();
}

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(Path("runtime"));
        QFile::setPermissions(Path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
    }

    QString Path(const QString& relative) const { return root.filePath(relative); }
    QString ProgramFolder() const { return Path("data/Quenmark/Kairon/"); }
    QString SettingsFile() const { return Path("config/Quenmark/Kairon.conf"); }
    QString MessageLog() const { return Path("messages.txt"); }

    void Start(QProcess& process, const QString& program = QStringLiteral(KAIRON_PROGRAM)) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", Path("data"));
        env.insert("XDG_CONFIG_HOME", Path("config"));
        env.insert("XDG_RUNTIME_DIR", Path("runtime"));
        env.insert("KAIRON_MESSAGE_LOG", MessageLog());
        env.insert("QT_QPA_PLATFORM", "xcb");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, {});
        ASSERT_TRUE(process.waitForStarted());
    }

    bool FoldersExist() const {
        for (const char* folder : {"Projects", "ElLibs", "Docs", "Templates", "AutoGrp"})
            if (!QFileInfo(ProgramFolder() + folder).isDir()) return false;
        return true;
    }

    QTemporaryDir root;
};

TEST_F(StartupTest, SecondStartEndsAndFirstEndsInOrderOnSigterm) {
    QProcess first;
    Start(first);
    ASSERT_TRUE(WaitFor([&] { return FoldersExist(); })) << "the five folders were not made";
    // The settings of a running program are in memory; the file is written at the end.
    QThread::msleep(500);
    ASSERT_EQ(first.state(), QProcess::Running);

    QProcess second;
    Start(second);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(ReadText(MessageLog()).contains(kAlreadyRunning));
    EXPECT_EQ(ReadText(MessageLog()).count('\n'), 1);
    EXPECT_EQ(first.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    const QString settings = ReadText(SettingsFile());
    for (const char* section : {"[Main]", "[Indicator]", "[Other]", "[Database]"})
        EXPECT_TRUE(settings.contains(section)) << section;
}

TEST_F(StartupTest, LockFolderOpenToOthersIsAFatalStartupError) {
    QDir().mkpath(Path("runtime/kairon"));
    QFile::setPermissions(Path("runtime/kairon"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::WriteOther | QFileDevice::ExeOther);
    QProcess process;
    Start(process);
    ASSERT_TRUE(process.waitForFinished(15000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    const QString messages = ReadText(MessageLog());
    EXPECT_TRUE(messages.startsWith("error\tTempiro Desk Chronicle\t")) << messages.toStdString();
    EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
}

TEST_F(StartupTest, MissingElementLibraryIsToldAndEndsTheRunWithAFailure) {
    // A program folder whose shipped data lacks the element library.
    QDir().mkpath(Path("bin"));
    QDir().mkpath(Path("share/kairon/Docs"));
    const QString program = Path("bin/kairon");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KAIRON_PROGRAM), program));

    QProcess process;
    Start(process, program);
    ASSERT_TRUE(process.waitForFinished(15000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    const QString messages = ReadText(MessageLog());
    EXPECT_TRUE(messages.startsWith("error\tError\tElement library not exists or damaged."))
        << messages.toStdString();
    EXPECT_EQ(messages.count('\n'), 1);
    EXPECT_FALSE(QFileInfo::exists(Path("share/kairon/ElLibs/default.elb")));
}

}  // namespace

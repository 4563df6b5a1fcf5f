// The whole program started as a user would: single instance, folders,
// settings, shared objects and the orderly end however the run ends.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <optional>

#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "tests/testing/KaironSandbox.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using kairon::BuildTreePath;
using kairon::PollUntil;

constexpr const char* kAlreadyRunning = "Tempiro Desk Chronicle is already running.";
// A refused start loads the program, takes no lock, writes one line to the
// message log and ends: well under 1.5 s under AddressSanitizer on a quiet
// machine, so this allows one ten times slower.
constexpr int kRefusedStartMs = 15000;
constexpr int kExitNotSaved = 2;

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ReadText(const QString& path) { return QString::fromUtf8(ReadBytes(path)); }

void WriteText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

std::optional<ino_t> InodeOf(const QString& path) {
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return info.st_ino;
}

// A virtual X display of the test's own, to be taken away under the program.
// It has no window manager to stay connected, so without -noreset the server
// resets each time its last client leaves (a window search, say) and refuses
// the connections that come meanwhile: a program starting then would fail.
class OwnDisplay {
public:
    OwnDisplay() {
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                               "-noreset"});
        if (!server_.waitForStarted()) return;
        PollUntil([this] {
            server_.waitForReadyRead(20);
            output_ += server_.readAllStandardOutput();
            return output_.contains('\n');
        });
    }
    ~OwnDisplay() { Kill(); }

    // ":<number>", or empty when the server did not start.
    QString Name() const {
        return output_.contains('\n') ? ":" + QString::fromLatin1(output_.trimmed()) : QString();
    }
    // Whether a visible window of this display has a title matching Pattern.
    bool HasWindow(const QString& pattern) const {
        QProcess search;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", Name());
        search.setProcessEnvironment(env);
        search.start("xdotool", {"search", "--onlyvisible", "--name", pattern});
        return search.waitForFinished(10000) && search.exitStatus() == QProcess::NormalExit &&
               search.exitCode() == 0;
    }
    // The server stops answering; a client that waits on it waits for ever.
    void Freeze() { ::kill(static_cast<pid_t>(server_.processId()), SIGSTOP); }
    void Kill() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.kill();
        server_.waitForFinished();
    }

private:
    QProcess server_;
    QByteArray output_;
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // Shared objects and lock of this test alone.
        nameSpace = "e2e-" + QFileInfo(root.path()).fileName();
        lockFolder = QString("/dev/shm/kairon-%1-%2").arg(getuid()).arg(nameSpace);
    }
    void TearDown() override {
        QDir(lockFolder).removeRecursively();
        for (const char* name : {"TMPRCommonArea", "TMPR_UserActive"}) QFile::remove(SharedObject(name));
    }

    QString Path(const QString& relative) const { return root.filePath(relative); }
    QString ProgramFolder() const { return Path("data/Quenmark/Kairon/"); }
    QString SettingsFile() const { return Path("config/Quenmark/Kairon.conf"); }
    QString MessageLog() const { return Path("messages.txt"); }
    QString CrashReport() const { return ProgramFolder() + "crash-report.txt"; }
    // A first start with no user project would open the first-run main
    // window once the indicator shows. The tests that end a run on a fault
    // keep the read-me, which greets every fresh start and is open when the
    // fault comes, but not that window.
    void SkipFirstRunWindow() const {
        QDir().mkpath(Path("config/Quenmark"));
        WriteText(SettingsFile(), "[Parameters]\nConfWizard\\CloseWin=1\n");
    }
    // A fresh start greets with the read-me; the indicator waits for it.
    static bool ReadMeShown(const QProcess& process) {
        return PollUntil([&] {
            return kairon::FindVisibleWindow(process.processId(), "^TMPR - Read this please$") != 0;
        });
    }
    QString SharedObject(const char* name) const {
        return QString("/dev/shm/kairon-%1-%2-%3").arg(getuid()).arg(nameSpace, name);
    }

    // Starts the program with the test's folders; `changes` adds to or
    // overrides the environment.
    void Start(QProcess& process, const QProcessEnvironment& changes = {},
               const QString& program = BuildTreePath(KAIRON_PROGRAM)) {
        process.setProcessEnvironment(Environment(changes));
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, {});
        ASSERT_TRUE(process.waitForStarted());
    }
    QProcessEnvironment Environment(const QProcessEnvironment& changes = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", Path("data"));
        env.insert("XDG_CONFIG_HOME", Path("config"));
        env.insert("XDG_RUNTIME_DIR", Path("runtime"));
        env.insert("KAIRON_MESSAGE_LOG", MessageLog());
        env.insert("KAIRON_IPC_NAMESPACE", nameSpace);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert(changes);
        return env;
    }

    // The program has made its folders, so it holds the lock, watches the
    // termination signals and is connected to its display.
    bool FoldersExist() const {
        for (const char* folder : {"Projects", "ElLibs", "Docs", "Templates", "AutoGrp"})
            if (!QFileInfo(ProgramFolder() + folder).isDir()) return false;
        return true;
    }

    void ExpectEndedInOrder(QProcess& process, int exitCode) {
        ASSERT_TRUE(process.waitForFinished(15000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), exitCode);
        EXPECT_FALSE(QFileInfo::exists(CrashReport())) << ReadText(CrashReport()).toStdString();
    }

    void ExpectSettingsWritten() const {
        const QString settings = ReadText(SettingsFile());
        for (const char* section : {"[Main]", "[Indicator]", "[Other]", "[Database]"})
            EXPECT_TRUE(settings.contains(section)) << section;
    }

    QTemporaryDir root;
    QString nameSpace;
    QString lockFolder;
};

QProcessEnvironment With(const QString& name, const QString& value) {
    QProcessEnvironment env;
    env.insert(name, value);
    return env;
}

TEST_F(StartupTest, SecondStartsAreRefusedWhateverTheirRuntimeFolderAndTheFirstEndsInOrder) {
    // A value edited by hand with an unquoted comma.
    WriteText(SettingsFile(), "[Database]\nAutoBkpFolder=/a, b/\n");
    QProcess first;
    Start(first);
    ASSERT_TRUE(PollUntil([&] { return FoldersExist(); })) << "the five folders were not made";

    for (const QString& runtime : {Path("runtime"), Path("other-runtime"), QString("relative/run")}) {
        SCOPED_TRACE(runtime.toStdString());
        QProcess second;
        Start(second, With("XDG_RUNTIME_DIR", runtime));
        ASSERT_TRUE(second.waitForFinished(kRefusedStartMs));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
    }
    EXPECT_EQ(ReadText(MessageLog()).count(kAlreadyRunning), 3);
    EXPECT_EQ(ReadText(MessageLog()).count('\n'), 3);
    EXPECT_EQ(first.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ExpectEndedInOrder(first, 0);
    ExpectSettingsWritten();
    EXPECT_EQ(QSettings(SettingsFile(), QSettings::IniFormat).value("Database/AutoBkpFolder"),
              QVariant(QString("/a, b/")));
}

// A refused start that tells the message log waits on nothing, not even on
// the display: one whose server never answers holds it up no more than a
// display that does.
TEST_F(StartupTest, ARefusedSecondStartEndsWhileItsDisplayDoesNotAnswer) {
    QProcess first;
    Start(first);
    ASSERT_TRUE(PollUntil([&] { return FoldersExist(); })) << "the five folders were not made";
    OwnDisplay stalled;
    ASSERT_FALSE(stalled.Name().isEmpty()) << "Xvfb did not start";
    stalled.Freeze();

    QProcess second;
    Start(second, With("DISPLAY", stalled.Name()));
    ASSERT_TRUE(second.waitForFinished(kRefusedStartMs))
        << "the refused start waits on its display";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(ReadText(MessageLog()).count(kAlreadyRunning), 1);
    stalled.Kill();

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ExpectEndedInOrder(first, 0);
}

TEST_F(StartupTest, SharedObjectsLeftByAnEarlierRunAreResetAtStartAndRemovedAtTheEnd) {
    // A key count of 7 and a set event, as a crashed run leaves them.
    QByteArray area(48, '\0');
    area[32] = 7;
    WriteText(SharedObject("TMPRCommonArea"), area);
    WriteText(SharedObject("TMPR_UserActive"), QByteArray("\x01\0\0\0", 4));
    for (const char* name : {"TMPRCommonArea", "TMPR_UserActive"})
        ASSERT_TRUE(QFile::setPermissions(SharedObject(name),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const std::optional<ino_t> staleArea = InodeOf(SharedObject("TMPRCommonArea"));
    const std::optional<ino_t> staleEvent = InodeOf(SharedObject("TMPR_UserActive"));

    QProcess process;
    Start(process);
    ASSERT_TRUE(PollUntil([&] {
        const std::optional<ino_t> current = InodeOf(SharedObject("TMPRCommonArea"));
        return FoldersExist() && current && current != staleArea;
    }));
    EXPECT_EQ(ReadBytes(SharedObject("TMPRCommonArea")), QByteArray(48, '\0'));
    // The event is gone, or made anew and clear.
    if (const std::optional<ino_t> event = InodeOf(SharedObject("TMPR_UserActive"))) {
        EXPECT_NE(event, staleEvent);
        EXPECT_EQ(ReadBytes(SharedObject("TMPR_UserActive")), QByteArray(4, '\0'));
    }

    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ExpectEndedInOrder(process, 0);
    EXPECT_FALSE(QFileInfo::exists(SharedObject("TMPRCommonArea")));
    EXPECT_FALSE(QFileInfo::exists(SharedObject("TMPR_UserActive")));
}

TEST_F(StartupTest, TheEndOfTheDisplayEndsTheRunInOrder) {
    OwnDisplay display;
    ASSERT_FALSE(display.Name().isEmpty()) << "Xvfb did not start";
    QProcess process;
    Start(process, With("DISPLAY", display.Name()));
    // Started: the read-me greets once the project is open and tracked, so
    // the run no longer needs the display to start. (The project file is
    // written before its tracking starts.)
    ASSERT_TRUE(PollUntil([&] { return display.HasWindow("^TMPR - Read this please$"); }));

    display.Kill();  // the end of the user's session
    ExpectEndedInOrder(process, 0);
    ExpectSettingsWritten();
    EXPECT_FALSE(QFileInfo::exists(SharedObject("TMPRCommonArea")));
}

TEST_F(StartupTest, SettingsThatCannotBeWrittenAtTheEndAreReportedWithoutACrash) {
    SkipFirstRunWindow();
    QProcess process;
    Start(process);
    ASSERT_TRUE(PollUntil([&] { return FoldersExist(); }));
    ASSERT_TRUE(ReadMeShown(process));
    // A file where the settings folder should be.
    QDir(Path("config/Quenmark")).removeRecursively();
    WriteText(Path("config/Quenmark"), "not a folder");

    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ExpectEndedInOrder(process, kExitNotSaved);
    // Told once, though the project loader could not remember its project either.
    const QString failure = "error\tTempiro Desk Chronicle\tThe settings could not be saved to " +
                            SettingsFile() + ": Not a directory\n";
    EXPECT_EQ(ReadText(MessageLog()), failure);
    // The steps after the failed one still ran.
    EXPECT_FALSE(QFileInfo::exists(SharedObject("TMPRCommonArea")));
}

// A user's session shows messages in boxes, but an end that a signal asked
// for must not wait on anyone: the failures go to standard error and the
// steps after them still run.
TEST_F(StartupTest, ASignalEndNeverWaitsOnABoxForAFailedSave) {
    SkipFirstRunWindow();
    QProcess process;
    QProcessEnvironment env = Environment();
    env.remove("KAIRON_MESSAGE_LOG");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.start(BuildTreePath(KAIRON_PROGRAM), {});
    ASSERT_TRUE(process.waitForStarted());
    const QString project = ProgramFolder() + "Projects/default.tpr";
    ASSERT_TRUE(PollUntil([&] { return QFileInfo::exists(project); }));
    ASSERT_TRUE(ReadMeShown(process));
    QDir(Path("config/Quenmark")).removeRecursively();
    WriteText(Path("config/Quenmark"), "not a folder");
    ASSERT_TRUE(QFile::remove(project));

    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(3000)) << "still running 3 s after SIGTERM";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), kExitNotSaved);
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(errors.count("Tempiro Desk Chronicle: The settings could not be saved to " +
                           SettingsFile() + ": Not a directory\n"),
              1)
        << errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(project)) << "the project was not saved";
    EXPECT_TRUE(QFileInfo::exists(ProgramFolder() + "Projects/default.log"));
    EXPECT_FALSE(QFileInfo::exists(SharedObject("TMPRCommonArea")));
}

TEST_F(StartupTest, LockFolderOpenToOthersIsAFatalStartupError) {
    ASSERT_TRUE(QDir().mkpath(lockFolder));
    QFile::setPermissions(lockFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther);
    QProcess process;
    Start(process);
    ASSERT_TRUE(process.waitForFinished(15000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    const QString messages = ReadText(MessageLog());
    EXPECT_TRUE(messages.startsWith("error\tTempiro Desk Chronicle\tLock folder " + lockFolder))
        << messages.toStdString();
    EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
}

// A FIFO (which nobody writes) or a device where the start reads a file:
// the start must neither wait on it for good nor read it for ever. It ends
// as after any fatal start-up error, telling which file it refused.
TEST_F(StartupTest, AFifoOrDeviceWhereAFileBelongsIsRefusedByName) {
    QDir().mkpath(Path("bin"));
    ASSERT_TRUE(QFile::copy(BuildTreePath(KAIRON_PROGRAM), Path("bin/kairon")));
    ASSERT_TRUE(
        QFile::copy(QFileInfo(BuildTreePath(KAIRON_PROGRAM)).absolutePath() + "/libTMPRHook.so",
                    Path("bin/libTMPRHook.so")));
    const struct {
        const char* file;
        bool device;  // /dev/zero rather than a FIFO
    } cases[] = {
        {"config/Quenmark/Kairon.conf", false},
        {"data/Quenmark/Kairon/Projects/default.tpr", false},
        {"data/Quenmark/Kairon/Projects/default.tpr", true},
        {"share/kairon/ElLibs/default.elb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.device ? " (device)" : " (FIFO)"));
        QDir(Path("data")).removeRecursively();
        QDir(Path("config")).removeRecursively();
        QDir(Path("share")).removeRecursively();
        QFile::remove(MessageLog());
        QDir().mkpath(Path("share/kairon/ElLibs"));
        ASSERT_TRUE(QFile::copy(QFileInfo(BuildTreePath(KAIRON_PROGRAM)).absolutePath() +
                                    "/../share/kairon/ElLibs/default.elb",
                                Path("share/kairon/ElLibs/default.elb")));
        const QString file = Path(c.file);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile::remove(file);
        if (c.device) {
            ASSERT_TRUE(QFile::link("/dev/zero", file));
        } else {
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        }

        QProcess process;
        Start(process, {}, Path("bin/kairon"));
        ASSERT_TRUE(process.waitForFinished(15000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1);
        const QString messages = ReadText(MessageLog());
        EXPECT_TRUE(messages.contains("\"" + file + "\". It is not a regular file") ||
                    messages.contains("'" + file + "'. It is not a regular file"))
            << messages.toStdString();
        EXPECT_FALSE(QFileInfo::exists(CrashReport()));
    }
}

TEST_F(StartupTest, MissingElementLibraryIsToldAndEndsTheRunWithAFailureWritingNothing) {
    // A program folder whose shipped data lacks the element library.
    QDir().mkpath(Path("bin"));
    QDir().mkpath(Path("share/kairon/Docs"));
    const QString program = Path("bin/kairon");
    ASSERT_TRUE(QFile::copy(BuildTreePath(KAIRON_PROGRAM), program));

    QProcess process;
    Start(process, {}, program);
    ASSERT_TRUE(process.waitForFinished(15000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    const QString messages = ReadText(MessageLog());
    EXPECT_TRUE(
        messages.startsWith("error\tError\tThe element library does not exist or is damaged."))
        << messages.toStdString();
    EXPECT_EQ(messages.count('\n'), 1);
    EXPECT_FALSE(QFileInfo::exists(Path("share/kairon/ElLibs/default.elb")));
    EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
}

}  // namespace

// The real program tracking real windows on a virtual display: test windows
// of two programs its element library knows, focused and typed into through
// the X server, become records of the right entries in the project's log.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "platform/testing/TestWindowProcess.h"

namespace kairon {
namespace {

constexpr int32_t kEditorElementID = 500;   // see tests/fixtures/tracking.elb.tsv
constexpr int32_t kViewerElementID = 1500;

bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (condition()) return true;
        QThread::msleep(50);
    }
    return condition();
}

// Runs xdotool with Arguments; input goes through the server as a user's
// would (no --window).
bool Xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

bool Activate(WindowId window) {
    return Xdotool({"windowactivate", "--sync", QString::number(window)});
}

// Types for about Seconds, ten keys a second (xdotool waits half the delay
// after each press and each release).
bool TypeFor(int seconds) {
    return Xdotool({"type", "--delay", "200", QString(seconds * 10, QLatin1Char('k'))});
}

// The process has its own handler for SIGTERM (it then ends in order).
bool CatchesSigterm(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        bool ok = false;
        const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask & (1ULL << (SIGTERM - 1))) != 0;
    }
    return false;
}

qint64 LogRecords(const QString& logFile) {
    const qint64 size = QFileInfo(logFile).size();
    return size < kLogHeaderSize ? 0 : (size - kLogHeaderSize) / kLogRecordSize;
}

class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (const char* folder : {"bin", "runtime", "config/Quenmark", "share/kairon/ElLibs"})
            ASSERT_TRUE(QDir().mkpath(Path(folder)));
        QFile::setPermissions(Path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        // The program with its hook library, beside the fixture library and
        // the shipped documents.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KAIRON_PROGRAM), Path("bin/kairon")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KAIRON_HOOK_LIBRARY),
                                Path("bin/") + QFileInfo(KAIRON_HOOK_LIBRARY).fileName()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KAIRON_FIXTURE_LIBRARY),
                                Path("share/kairon/ElLibs/default.elb")));
        ASSERT_TRUE(CopyFolder(QStringLiteral(KAIRON_SHIPPED_DATA) + "/Docs",
                               Path("share/kairon/Docs")));
        // Settings of a user past the first start: simple mode, no questions.
        QFile settings(Path("config/Quenmark/Kairon.conf"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Main]\nDumbMode=1\nShowTeacher=0\nUseAutogroups=0\n"
                       "[Other]\nAutoDeactivate=0\nTraceUnknownApps=0\n");
    }

    static bool CopyFolder(const QString& from, const QString& to) {
        QDir().mkpath(to);
        for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files))
            if (!QFile::copy(file.filePath(), to + "/" + file.fileName())) return false;
        return true;
    }

    QString Path(const QString& relative) const { return root.filePath(relative); }
    QString ProjectPath() const { return Path("data/Quenmark/Kairon/Projects/default"); }
    QString LogFile() const { return ProjectPath() + ".log"; }

    void Start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", Path("data"));
        env.insert("XDG_CONFIG_HOME", Path("config"));
        env.insert("XDG_RUNTIME_DIR", Path("runtime"));
        env.insert("KAIRON_MESSAGE_LOG", Path("messages.txt"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        kairon.setProcessEnvironment(env);
        kairon.setProcessChannelMode(QProcess::ForwardedChannels);
        kairon.start(Path("bin/kairon"), {});
        ASSERT_TRUE(kairon.waitForStarted());
        ASSERT_TRUE(WaitFor([&] {
            return CatchesSigterm(kairon.processId()) && QFileInfo::exists(LogFile());
        })) << "the start-up project was not opened";
    }

    void Terminate() {
        ::kill(static_cast<pid_t>(kairon.processId()), SIGTERM);
        ASSERT_TRUE(kairon.waitForFinished(20000));
        EXPECT_EQ(kairon.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kairon.exitCode(), 0);
    }

    QTemporaryDir root;
    QProcess kairon;
};

TEST_F(TrackingTest, WindowSwitchesBecomeRecordsOfTheirEntries) {
    TestWindowProcess editor;
    ASSERT_TRUE(editor.Start({"--class", "KaironProbeEditor", "--title",
                              "alpha.txt - Probe Editor"}))
        << editor.ErrorText().toStdString();
    TestWindowProcess viewer;
    ASSERT_TRUE(viewer.Start({"--class", "KaironProbeViewer", "--title", "Probe Viewer"}))
        << viewer.ErrorText().toStdString();
    Start();

    struct Stretch {
        WindowId window;
        int typingSeconds;  // about
    };
    const Stretch stretches[] = {{editor.Windows().at(0), 4},
                                 {viewer.Windows().at(0), 4},
                                 {editor.Windows().at(0), 3}};
    std::vector<qint64> elapsedMs;  // from one activation to the next
    std::vector<qint64> typingMs;
    QElapsedTimer stretchTimer;
    for (size_t i = 0; i < std::size(stretches); ++i) {
        ASSERT_TRUE(Activate(stretches[i].window));
        if (i > 0) {
            elapsedMs.push_back(stretchTimer.elapsed());
            // The record of the stretch before is cut at the next tick.
            ASSERT_TRUE(WaitFor([&] { return LogRecords(LogFile()) == qint64(i); }))
                << "record " << i << " was not appended";
        }
        stretchTimer.start();
        ASSERT_TRUE(TypeFor(stretches[i].typingSeconds));
        typingMs.push_back(stretchTimer.elapsed());
    }
    elapsedMs.push_back(stretchTimer.elapsed());
    Terminate();  // the last stretch is appended at the end

    const auto library =
        std::make_unique<TElementLibrary>(QStringLiteral(KAIRON_FIXTURE_LIBRARY));
    TProject project(*library);
    project.LoadFromFile(ProjectPath());
    const TPrjElement* editorEntry = nullptr;
    const TPrjElement* viewerEntry = nullptr;
    for (int i = 0; i < project.Count(); ++i) {
        const TPrjElement* entry = project.Items(i);
        if (entry->Element->ID == kEditorElementID) editorEntry = entry;
        if (entry->Element->ID == kViewerElementID) viewerEntry = entry;
    }
    ASSERT_NE(editorEntry, nullptr) << "no entry was made for the editor";
    ASSERT_NE(viewerEntry, nullptr) << "no entry was made for the viewer";
    EXPECT_EQ(editorEntry->WorkspaceName, "alpha.txt");
    EXPECT_TRUE(editorEntry->IsDescendantOf(project.GetDefaultProject()));

    TLog log(ProjectPath(), project);
    ASSERT_EQ(log.Count(), 3);
    const QUuid expected[] = {editorEntry->GUID, viewerEntry->GUID, editorEntry->GUID};
    TDateTime previousEnd = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TLogRec rec = log.Read(i);
        EXPECT_EQ(rec.GUID, expected[i]);
        // The seconds of the stretch: its typing, less up to a second until
        // the tick saw the window and a second cut off as a fraction; at
        // most the time from its activation to the next, plus the second
        // before the tick saw the next window.
        EXPECT_GE(rec.Duration, typingMs[i] / 1000 - 2);
        EXPECT_LE(rec.Duration, elapsedMs[i] / 1000 + 2);
        EXPECT_GE(rec.StartTime + 0.001 / 86400, previousEnd) << "records overlap";
        previousEnd = rec.StartTime + rec.Duration / 86400.0;
    }
}

TEST_F(TrackingTest, TheSameProjectIsOpenedAgainAtTheNextStart) {
    Start();
    Terminate();
    ASSERT_TRUE(QFileInfo::exists(ProjectPath() + ".tpr"));
    const QDateTime saved = QFileInfo(ProjectPath() + ".tpr").lastModified();
    Start();
    Terminate();
    EXPECT_FALSE(QFileInfo::exists(Path("data/Quenmark/Kairon/Projects/default1.tpr")));
    QFile settings(Path("config/Quenmark/Kairon.conf"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("LastLoaded=")) << "the project was not remembered";
    EXPECT_GE(QFileInfo(ProjectPath() + ".tpr").lastModified(), saved);
}

}  // namespace
}  // namespace kairon

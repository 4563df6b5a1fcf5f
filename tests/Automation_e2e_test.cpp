// The real program's automation service on a session bus of the test's
// own: outside clients (gdbus, brindex) read the log the tracker wrote and
// export it, and the bus starts the program for brindex through the
// activation file the program registered.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "automation/testing/PrivateBus.h"
#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/KaironSandbox.h"

namespace kairon {
namespace {

// The banner and the "Exporting..." lines open brindex's standard output on every run, whether the
// export succeeds or is refused.
const QString kBrindexBanner = "Brindex : Converts TMPR log to SQLite database format\n\n";
const QString kExporting = "Exporting...\n - Please wait - \n";
// brindex's last line after an export into File.
QString Exported(const QString& file) {
    return "Finished: the log is exported into " + file + "\n";
}

// exitCode stays -1 for a process that did not finish in time.
struct ProcessRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to two minutes. On a timeout it records a test failure, kills the process and reports
// -1 along with whatever output was read until then.
ProcessRun RunProcess(const QString& program, const QStringList& args,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    const bool finished = process.waitForFinished(120000);
    EXPECT_TRUE(finished) << program.toStdString() << " did not finish";
    if (!finished) process.kill();
    return {finished ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The sqlite3 tool runs one statement on File. The output is trimmed, so a one-value query gives
// the bare value and a many-row query gives rows separated by newlines.
QString Sqlite(const QString& file, const QString& sql) {
    return RunProcess("sqlite3", {file, sql}).out.trimmed();
}

// The records of a log, read the way the tracker wrote them.
struct LoggedRecord {
    TLogRec rec;
    QString showAs;
    QString fullName;  // the library path of the entry's element
    QString workspace;
};

// Loads the project with the fixture library and reads every record of its log. It then attaches
// the names of the project entry whose GUID matches the record. If several entries match, the last
// one wins; if none matches, the three strings stay empty.
std::vector<LoggedRecord> ReadLog(const QString& projectPath) {
    const auto library = std::make_unique<TElementLibrary>(BuildTreePath(KAIRON_FIXTURE_LIBRARY));
    TProject project(*library);
    project.LoadFromFile(projectPath);
    TLog log(projectPath, project);
    std::vector<LoggedRecord> records;
    for (int i = 0; i < log.Count(); ++i) {
        LoggedRecord record{log.Read(i), {}, {}, {}};
        for (int e = 0; e < project.Count(); ++e) {
            const TPrjElement* entry = project.Items(e);
            if (entry->GUID != record.rec.GUID) continue;
            record.showAs = entry->GetShowAs();
            // An entry without an element leaves fullName empty; the gdbus test expects a filled
            // one.
            if (entry->Element != nullptr) record.fullName = entry->Element->Path;
            record.workspace = entry->WorkspaceName;
        }
        records.push_back(record);
    }
    return records;
}

class AutomationTest : public ::testing::Test {
protected:
    // The sandbox is prepared first, and both windows must exist before any test runs, since Track
    // takes the first window of each.
    void SetUp() override {
        ASSERT_TRUE(sandbox.Prepare());
        ASSERT_TRUE(editor.Start(kProbeEditorArguments))
            << editor.ErrorText().toStdString();
        ASSERT_TRUE(viewer.Start(kProbeViewerArguments))
            << viewer.ErrorText().toStdString();
    }

    // Starts the program by hand, on Bus.
    void StartOn(const PrivateBus& bus) {
        sandbox.UseBus(bus.Address());
        ASSERT_TRUE(sandbox.Start()) << "the start-up project was not opened";
    }
    void Terminate() { EXPECT_TRUE(sandbox.Terminate()) << "no orderly end"; }

    // Works in the two test windows in turn, Switches times, so that the
    // running program appends at least as many records to the log.
    void Track(int switches) {
        const qint64 before = sandbox.LogRecords();
        const WindowId windows[] = {editor.Windows().at(0), viewer.Windows().at(0)};
        for (int i = 0; i <= switches; ++i) {
            ASSERT_TRUE(Activate(windows[i % 2]));
            if (i > 0) {
                ASSERT_TRUE(PollUntil([&] { return sandbox.LogRecords() >= before + i; }))
                    << "record " << i << " was not appended";
            }
            ASSERT_TRUE(TypeFor(4));
        }
    }

    // Calls Method of the log reader interface on the program's bus name, with Args placed after
    // the method name on the gdbus command line.
    ProcessRun Gdbus(const PrivateBus& bus, const QString& method, const QStringList& args = {}) {
        return RunProcess("gdbus", QStringList{"call", "--address", bus.Address(), "--dest",
                                               "com.quenmark.Kairon", "--object-path", "/LogReader",
                                               "--method", "com.quenmark.Kairon.ILogReader." + method} +
                                       args);
    }
    // The session address points brindex at the private bus. The starter variables are removed so
    // no inherited starter bus stands in for it.
    ProcessRun Brindex(const PrivateBus& bus, const QString& target) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
        env.remove("DBUS_STARTER_ADDRESS");
        env.remove("DBUS_STARTER_BUS_TYPE");
        return RunProcess(BuildTreePath(KAIRON_BRINDEX), {target}, env);
    }
    // A process of the sandbox's program exists (a finished one that is not
    // yet reaped no longer has its executable).
    bool ProgramRunning() const {
        // The path is resolved so it compares equal to the resolved targets of /proc/<pid>/exe.
        const QString program = QFileInfo(sandbox.Path("bin/kairon")).canonicalFilePath();
        for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo("/proc/" + pid + "/exe").symLinkTarget() == program) return true;
        return false;
    }
    // Reads messages.txt directly; a missing or unreadable file gives an empty string.
    QString Messages() const {
        QFile file(sandbox.Path("messages.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    KaironSandbox sandbox;
    TestWindowProcess editor;
    TestWindowProcess viewer;
};

TEST_F(AutomationTest, GdbusReadsTheRecordsTheTrackerWrote) {
    PrivateBus bus;
    StartOn(bus);
    // A normal start registers the program with the bus, as --regserver does.
    QFile serviceFile(sandbox.Path("data/dbus-1/services/com.quenmark.Kairon.service"));
    ASSERT_TRUE(serviceFile.open(QIODevice::ReadOnly)) << "the start wrote no activation file";
    EXPECT_TRUE(serviceFile.readAll().contains(
        ("Exec='" + sandbox.Path("bin/kairon") + "' --embedding").toUtf8()));
    Track(2);

    const ProcessRun count = Gdbus(bus, "Count");
    // gdbus prints the count as a one-element tuple such as "(5,)"; the capture takes the number.
    const QRegularExpressionMatch countMatch =
        QRegularExpression(R"(^\((\d+),\)$)").match(count.out.trimmed());
    ASSERT_TRUE(countMatch.hasMatch()) << count.out.toStdString() << count.err.toStdString();
    const int served = countMatch.captured(1).toInt();
    EXPECT_GE(served, 2);
    // After Seek 1, CurRecord gives the record at index 1, later compared with log[1]. The pattern
    // reads the index, start time, duration and four quoted strings; the fourth of these (capture
    // 4) is not checked.
    ASSERT_EQ(Gdbus(bus, "Seek", {"1"}).exitCode, 0);
    const ProcessRun rec = Gdbus(bus, "CurRecord");
    const QRegularExpressionMatch fields =
        QRegularExpression(R"(^\(\((\d+), ([-+.e0-9]+), (-?\d+), '(.*)', '(.*)', '(.*)', '(.*)'\),\)$)")
            .match(rec.out.trimmed());
    ASSERT_TRUE(fields.hasMatch()) << rec.out.toStdString() << rec.err.toStdString();
    // Indices run from 0 to served - 1, so seeking to served puts CurRecord past the end, and the
    // call must fail with "Index out of bounds".
    ASSERT_EQ(Gdbus(bus, "Seek", {QString::number(served)}).exitCode, 0);
    const ProcessRun beyond = Gdbus(bus, "CurRecord");
    EXPECT_NE(beyond.exitCode, 0);
    EXPECT_TRUE(beyond.err.contains("Index out of bounds")) << beyond.err.toStdString();
    Terminate();

    // The log is read from the file after the program ended, so it holds at least every record
    // that was served.
    const std::vector<LoggedRecord> log = ReadLog(sandbox.ProjectPath());
    ASSERT_GE(log.size(), 2u);
    const LoggedRecord& logged = log[1];
    EXPECT_EQ(fields.captured(1).toInt(), 1);
    EXPECT_NEAR(fields.captured(2).toDouble(), logged.rec.StartTime, 1e-9);
    EXPECT_EQ(fields.captured(3).toInt(), logged.rec.Duration);
    EXPECT_EQ(fields.captured(5), logged.showAs);
    // gdbus doubles each backslash it quotes, so a path such as "Graphics\Probe viewer" arrives as
    // "Graphics\\Probe viewer".
    EXPECT_EQ(fields.captured(6), QString(logged.fullName).replace("\\", "\\\\"));  // as gdbus quotes it
    EXPECT_FALSE(logged.fullName.isEmpty());
    EXPECT_EQ(fields.captured(7), logged.workspace);
}

TEST_F(AutomationTest, BrindexExportsThroughTheActivatedProgramAndThenOnlyNewRecords) {
    // Records of a first session, and the program registered with the bus.
    {
        PrivateBus bus;
        StartOn(bus);
        Track(2);
        Terminate();
    }
    // --regserver runs with the sandbox's environment, so the activation file lands in the
    // sandbox's services folder checked next.
    const ProcessRun reg =
        RunProcess(sandbox.Path("bin/kairon"), {"--regserver"}, sandbox.Environment());
    ASSERT_EQ(reg.exitCode, 0) << reg.err.toStdString();
    const QString services = sandbox.Path("data/dbus-1/services");
    QFile serviceFile(services + "/com.quenmark.Kairon.service");
    ASSERT_TRUE(serviceFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(serviceFile.readAll().contains(
        ("Exec='" + sandbox.Path("bin/kairon") + "' --embedding").toUtf8()));

    const int firstRecords = static_cast<int>(ReadLog(sandbox.ProjectPath()).size());
    ASSERT_GE(firstRecords, 2);
    // This bus is given the folder holding the activation file, so brindex's call can start the
    // program, which is not running at this point.
    PrivateBus bus(services, sandbox.Environment());
    const QString target = sandbox.Path("out.sqlite");
    const ProcessRun first = Brindex(bus, target);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, kBrindexBanner + kExporting + Exported(target)) << first.err.toStdString();
    EXPECT_TRUE(PollUntil([&] { return !ProgramRunning(); })) << "the started program did not end";

    // LastLogItemsCount holds the index of the last exported record, one less than the count:
    // after three records it is "2".
    EXPECT_EQ(Sqlite(target, "SELECT value FROM tbInternal WHERE variable = 'LastLogItemsCount'"),
              QString::number(firstRecords - 1));

    // More records; the program that runs now serves the export itself.
    StartOn(bus);
    Track(2);
    // Given the name without an extension, the export reports the ".sqlite" file, the same
    // database as the first run, which it continues.
    const ProcessRun second = Brindex(bus, sandbox.Path("out"));
    EXPECT_EQ(second.out, kBrindexBanner + kExporting + Exported(target))
        << second.err.toStdString();
    Terminate();

    const std::vector<LoggedRecord> log = ReadLog(sandbox.ProjectPath());
    const int exported = Sqlite(target, "SELECT count(*) FROM tbLog").toInt();
    // More rows than the first session's records show that the second session's records were
    // added.
    EXPECT_GT(exported, firstRecords);
    EXPECT_EQ(Sqlite(target, "SELECT value FROM tbInternal WHERE variable = 'LastLogItemsCount'"),
              QString::number(exported - 1));
    // The export can hold fewer rows than the log, since records may still be appended after the
    // export and before the end.
    ASSERT_LE(exported, static_cast<int>(log.size()));
    // Row by row the log's records, each once.
    const QStringList rows =
        Sqlite(target, "SELECT ShowAs || '|' || Workspace || '|' || Duration FROM tbLog "
                       "ORDER BY id_itemlog")
            .split('\n');
    ASSERT_EQ(rows.size(), exported);
    // Each row must match the log record of the same position. This holds only if the second
    // export added just the new records and repeated none.
    for (int i = 0; i < exported; ++i)
        EXPECT_EQ(rows[i], QString("%1|%2|%3").arg(log[i].showAs, log[i].workspace)
                               .arg(log[i].rec.Duration))
            << "row " << i;

    // A database that the log no longer continues is refused untouched.
    Sqlite(target, "UPDATE tbInternal SET value = '100000' WHERE variable = 'LastLogItemsCount'");
    const ProcessRun refused = Brindex(bus, target);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out.toStdString(),
              (kBrindexBanner + kExporting +
               "The export failed.\nUnable to update out database.\nPlease specify another "
               "name.\n")
                  .toStdString());
    // The refusal also reaches the program's messages file, read here directly.
    EXPECT_TRUE(Messages().contains("Unable to update")) << Messages().toStdString();
    EXPECT_EQ(Sqlite(target, "SELECT count(*) FROM tbLog").toInt(), exported);
    EXPECT_TRUE(PollUntil([&] { return !ProgramRunning(); })) << "the started program did not end";
}

// The program started by hand owns its name on a bus that has no activation
// file for it: brindex exports through it all the same.
TEST_F(AutomationTest, BrindexReachesTheRunningProgramWithoutAnActivationFile) {
    PrivateBus bus;
    StartOn(bus);
    Track(2);
    // NameHasOwner answers "(true,)" once the hand-started program holds its name on the bus.
    const auto nameOwned = [&] {
        return RunProcess("gdbus",
                          {"call", "--address", bus.Address(), "--dest", "org.freedesktop.DBus",
                           "--object-path", "/org/freedesktop/DBus", "--method",
                           "org.freedesktop.DBus.NameHasOwner", "com.quenmark.Kairon"})
                   .out.trimmed() == "(true,)";
    };
    ASSERT_TRUE(PollUntil(nameOwned)) << "the program did not take its name on the bus";
    const QString target = sandbox.Path("out.sqlite");
    const ProcessRun run = Brindex(bus, target);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, kBrindexBanner + kExporting + Exported(target))
        << run.out.toStdString() << run.err.toStdString();
    EXPECT_GE(Sqlite(target, "SELECT count(*) FROM tbLog").toInt(), 2);
    // An export through a program started by hand must leave that program running, unlike the
    // activated one that ended after its export.
    EXPECT_TRUE(ProgramRunning()) << "the export ended the program that was running";
    Terminate();
}

// The read-me greets the start and waits for the user as long as the user
// likes: brindex is answered at once meanwhile, and exports after it closed.
TEST_F(AutomationTest, BrindexIsAnsweredAtOnceWhileTheReadMeWaitsAndExportsAfterIt) {
    // The read-me is switched on before the start, so it appears while the program is still
    // starting.
    ASSERT_TRUE(sandbox.ShowReadMeAtStart());
    PrivateBus bus;
    StartOn(bus);
    const QString readMeTitle = "^TMPR - Read this please$";
    const WindowId readMe = WaitForWindow(sandbox, readMeTitle);
    ASSERT_NE(readMe, 0u) << "no read-me";

    const QString early = sandbox.Path("early.sqlite");
    QElapsedTimer waited;
    waited.start();
    // While the read-me waits, brindex must get a refusal within a minute that says the program is
    // still starting, and no database file is created.
    const ProcessRun refused = Brindex(bus, early);
    EXPECT_LT(waited.elapsed(), 60000) << "brindex waited for the read-me";
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.startsWith(kBrindexBanner + kExporting +
                                       "The export failed.\n"
                                       "Kairon is still starting: "))
        << refused.out.toStdString() << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(early));

    // Return presses "Continue", closing the read-me; after that the same request exports
    // normally.
    ASSERT_TRUE(Activate(readMe) && Xdotool({"key", "Return"}));  // "Continue"
    ASSERT_TRUE(WaitForWindowGone(sandbox, readMeTitle));
    const QString later = sandbox.Path("later.sqlite");
    const ProcessRun exported = Brindex(bus, later);
    EXPECT_EQ(exported.exitCode, 0);
    EXPECT_EQ(exported.out, kBrindexBanner + kExporting + Exported(later))
        << exported.out.toStdString() << exported.err.toStdString();
    EXPECT_TRUE(QFile::exists(later));
    Terminate();
}

}  // namespace
}  // namespace kairon

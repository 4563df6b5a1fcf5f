// brindex run from outside, against a stand-in for the program that the
// bus starts through its activation file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "automation/ActivationFile.h"
#include "automation/testing/PrivateBus.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/ScopedEnvironmentVariable.h"

namespace kairon {
namespace {

// The tool prints this banner and a blank line before reading its arguments, so every expected
// output starts with it.
const QString kBanner = "Brindex : Converts TMPR log to SQLite database format\n\n";

struct BrindexRun {
    int exitCode = -1;
    QString out;
};

// Runs the built tool to its end; the bus address and working folder are set only when given, and
// a run longer than 60 s fails the expectation.
BrindexRun RunBrindex(const QStringList& args, const QString& busAddress = {},
                      const QString& workingFolder = {}) {
    QProcess brindex;
    if (!workingFolder.isEmpty()) brindex.setWorkingDirectory(workingFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!busAddress.isEmpty()) env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
    // Removed so that the bus the tool finds comes from the session address set above.
    env.remove("DBUS_STARTER_ADDRESS");
    brindex.setProcessEnvironment(env);
    brindex.start(BuildTreePath(KAIRON_BRINDEX), args);
    EXPECT_TRUE(brindex.waitForFinished(60000));
    // Decoded as local 8-bit, as the tool prints through qPrintable.
    return {brindex.exitCode(), QString::fromLocal8Bit(brindex.readAllStandardOutput())};
}

// Runs the sqlite3 shell on File; several statements give one result a line, e.g. "5\n1" for two
// counts.
QString Sqlite(const QString& file, const QString& sql) {
    QProcess shell;
    shell.start("sqlite3", {file, sql});
    shell.waitForFinished(30000);
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

TEST(BrindexTest, ANameThatIsNotUtf8IsRefusedBeforeTheBus) {
    // The shell passes the byte 0xFF, which no QString argument can carry.
    QProcess shell;
    // With -c the word after the script becomes $0, so the built tool is exec'd with the single
    // raw argument that printf makes.
    shell.start("/bin/sh", {"-c", "exec \"$0\" \"$(printf '/tmp/a\\377.sqlite')\"",
                            BuildTreePath(KAIRON_BRINDEX)});
    ASSERT_TRUE(shell.waitForFinished(60000));
    // Exit 2 is the usage code: the name is refused before any bus is reached, which is why no bus
    // is set up here.
    EXPECT_EQ(shell.exitCode(), 2);
    EXPECT_TRUE(shell.readAllStandardOutput().contains("is not valid UTF-8"));
}

// No server or activation file is prepared for this bus, so the tool can neither reach nor start
// the service and ends with exit 1.
TEST(BrindexTest, WithoutTheServiceItReportsAndFails) {
    PrivateBus bus;
    const BrindexRun run = RunBrindex({"out"}, bus.Address());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.startsWith(kBanner + "Exception: Unable to establish a connection with "
                                             "Tempiro Desk Chronicle\n"))
        << run.out.toStdString();
}

// The bus starts the stand-in from a folder whose path holds a blank,
// quotes and a backslash, through the activation file the program writes.
class BrindexActivationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path holds a blank, an apostrophe, double quotes and a backslash, all of which the
        // activation file must carry unchanged for the bus to find the copy.
        const QString folder = dir.filePath("Kairon's \"home\\dir\"");
        ASSERT_TRUE(QDir().mkpath(folder));
        server = folder + "/kairon";
        ASSERT_TRUE(QFile::copy(BuildTreePath(KAIRON_TEST_SERVER), server));
        QFile::setPermissions(server, QFile::ReadOwner | QFile::ExeOwner);
        ASSERT_TRUE(WriteActivationFile(server));
        // Made after the file is written, on the services folder under the data home that dataHome
        // points into dir.
        bus = std::make_unique<PrivateBus>(dir.filePath("data/dbus-1/services"));
    }
    // Asks the bus whether any connection owns the service name; gdbus prints the reply as a tuple
    // holding true or false.
    bool ServiceRunning() {
        QProcess query;
        query.start("gdbus", {"call", "--address", bus->Address(), "--dest", "org.freedesktop.DBus",
                              "--object-path", "/org/freedesktop/DBus", "--method",
                              "org.freedesktop.DBus.NameHasOwner", "com.quenmark.Kairon"});
        query.waitForFinished(30000);
        return query.readAllStandardOutput().contains("true");
    }

    QTemporaryDir dir;
    // Declared after dir, so the folder exists and XDG_DATA_HOME points into it before SetUp runs.
    ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", (dir.path() + "/data").toUtf8().constData()};
    QString server;
    std::unique_ptr<PrivateBus> bus;
};

// Options are told from file names: the usage asked for, or an unknown
// option, exports nothing, where the program is ready to export; "--" ends
// the options, so that a file name may start with "-".
TEST_F(BrindexActivationTest, TheCommandLineOptionsAndFileNames) {
    const QString usage = "USAGE: Brindex <filename.sqlite>\n";
    const QString help = kBanner + usage +
                         "Exports the log and the to-do tasks of the running Tempiro Desk "
                         "Chronicle (started when\nit is not) into the file, its extension "
                         "replaced by \".sqlite\". A file name that\nstarts with \"-\" follows "
                         "\"--\".\n";
    const QString missing = kBanner + "The destination file name is missing\n" + usage;
    // Each case gives the arguments, the exit code, the expected output and the caller's folder
    // entries afterwards; e.g. "--help.db" after "--" is a file name, written as "--help.sqlite".
    const struct {
        QStringList args;
        int exitCode;
        QString out;  // "exported:<name>": the export's lines for the caller's file Name
        QStringList files;
    } cases[] = {
        {{"--help"}, 0, help, {}},
        {{"-h"}, 0, help, {}},
        {{"out", "--help"}, 0, help, {}},
        {{"-x"}, 2, kBanner + "Unknown option: -x\n" + usage, {}},
        {{"--version", "out"}, 2, kBanner + "Unknown option: --version\n" + usage, {}},
        {{"-"}, 2, kBanner + "Unknown option: -\n" + usage, {}},
        {{}, 2, missing, {}},
        {{""}, 2, missing, {}},
        {{"--"}, 2, missing, {}},
        {{"a", "b"}, 2, missing, {}},
        {{"--", "-h"}, 0, "exported:-h.sqlite", {"-h.sqlite"}},
        {{"--", "--help.db"}, 0, "exported:--help.sqlite", {"--help.sqlite"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // A fresh folder for each case, so the entry check sees only what this run wrote.
        QTemporaryDir caller;
        ASSERT_TRUE(caller.isValid());
        // The caller's folder is the working folder, so a relative name such as "-h.sqlite" lands
        // inside it.
        const BrindexRun run = RunBrindex(c.args, bus->Address(), caller.path());
        EXPECT_EQ(run.exitCode, c.exitCode);
        // mid(9) drops "exported:", e.g. "exported:-h.sqlite" gives "-h.sqlite", which the tool
        // reports as an absolute path in the caller's folder.
        if (c.out.startsWith("exported:")) {
            EXPECT_EQ(run.out, kBanner +
                                   "Exporting...\n - Please wait - \nFinished: the log is exported "
                                   "into " +
                                   caller.filePath(c.out.mid(9)) + "\n");
        } else {
            EXPECT_EQ(run.out, c.out);
        }
        // Hidden entries count too, so a case that exports nothing proves the folder stays empty.
        EXPECT_EQ(
            QDir(caller.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            c.files);
    }
}

TEST_F(BrindexActivationTest, TheBusStartsTheProgramWhichExportsAndEndsAfterwards) {
    // Given the extension ".mdb" to show that the export replaces it with ".sqlite".
    const QString target = dir.filePath("out.mdb");
    const BrindexRun run = RunBrindex({target}, bus->Address());
    EXPECT_EQ(run.exitCode, 0);
    // It names the file the export wrote, which is not the name it was given.
    EXPECT_EQ(run.out, kBanner +
                           "Exporting...\n - Please wait - \nFinished: the log is exported into " +
                           dir.filePath("out.sqlite") + "\n");
    EXPECT_EQ(Sqlite(dir.filePath("out.sqlite"), "SELECT count(*) FROM tbLog; SELECT count(*) FROM tbTodo;"),
              "5\n1");
    // Polled, since the program may end some time after the tool has returned.
    EXPECT_TRUE(PollUntil([&] { return !ServiceRunning(); }))
        << "the program did not end after its client";

    // The same name without an extension reaches the same file.
    EXPECT_EQ(RunBrindex({dir.filePath("out")}, bus->Address()).exitCode, 0);
    // Still five rows, so the second export did not add to the first.
    EXPECT_EQ(Sqlite(dir.filePath("out.sqlite"), "SELECT count(*) FROM tbLog"), "5");
}

TEST_F(BrindexActivationTest, ARelativeNameIsTheCallersFile) {
    const QString caller = dir.filePath("caller");
    ASSERT_TRUE(QDir().mkpath(caller));
    // A relative name from the caller's folder; the tool makes it absolute there, since the
    // program runs in a folder of its own.
    const BrindexRun run = RunBrindex({"rel.sqlite"}, bus->Address(), caller);
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith("exported into " + caller + "/rel.sqlite\n"))
        << run.out.toStdString();
    EXPECT_EQ(Sqlite(caller + "/rel.sqlite", "SELECT count(*) FROM tbLog"), "5");
}

TEST_F(BrindexActivationTest, AFailedExportIsNeverReportedAsFinished) {
    const QString target = dir.filePath("old.sqlite");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file that exists but holds 4096 bytes of 'j' is no SQLite database, so the program fails
    // to open it.
    file.write(QByteArray(4096, 'j'));
    file.close();
    const BrindexRun run = RunBrindex({target}, bus->Address());
    // Exit 1, and the output has no "Finished" line.
    EXPECT_EQ(run.exitCode, 1);
    // The reason the program gave follows.
    EXPECT_EQ(run.out.toStdString(), (kBanner +
                                      "Exporting...\n - Please wait - \nThe export failed.\n"
                                      "Unable to open connection with the SQLite database " +
                                      target + ":\nfile is not a database\n")
                                         .toStdString());
}

}  // namespace
}  // namespace kairon

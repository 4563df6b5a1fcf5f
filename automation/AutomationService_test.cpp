/*
 * Runs the service on a private bus and calls it through gdbus child processes, polling so that
 * the test's event loop keeps serving while each client runs. The fixture holds the bus, a log
 * source with five daily records, the shared reader, a named connection and the service. It takes
 * them down in the order service, connection, disconnect. The tests cover the peer check, the
 * shared cursor, error replies, client tracking, held and refused dialog exports, the published
 * introspection, and a second claim on the name.
 */
#include "automation/AutomationService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

#include <functional>
#include <map>
#include <memory>

#include <unistd.h>

#include "automation/DBusNames.h"
#include "automation/ExportRunner.h"
#include "automation/testing/PrivateBus.h"
#include "model/LogReader.h"
#include "model/testing/LogSourceFixture.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"

namespace kairon {
namespace {

// A single QCoreApplication is made on first use and serves every test. Its argc and argv are
// static because the application keeps referring to them.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "automation_service_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

struct ClientRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The service on a bus of its own, called by gdbus, an outside client.
class AutomationServiceTest : public ::testing::Test {
protected:
    AutomationServiceTest() {
        App();
        source.OpenWith(DailyRecords(5, 45000.0, 2));
        connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.Address(), "automation-test"));
        service = std::make_unique<TAutomationService>(*connection, source, reader);
    }
    // The service goes first, so its destructor unregisters over a connection that is still open.
    ~AutomationServiceTest() override {
        service.reset();
        connection.reset();
        QDBusConnection::disconnectFromBus("automation-test");
    }
    // Calls Method of ILogReader (or of Interface at Path) and keeps serving
    // while the client runs.
    ClientRun Call(const QString& method, const QStringList& args = {},
                   const QString& path = dbus::kLogReaderPath,
                   const QString& interface = dbus::kLogReaderInterface) {
        return Gdbus(QStringList{"call", "--address", bus.Address(), "--dest", dbus::kServiceName,
                                 "--object-path", path, "--method", interface + "." + method} +
                     args);
    }
    ClientRun Gdbus(const QStringList& args) {
        QProcess client;
        client.start("gdbus", args);
        // A gdbus that never finishes fails the test, but its output is still read and returned.
        EXPECT_TRUE(PollUntil([&] { return client.state() == QProcess::NotRunning; }))
            << "gdbus did not finish";
        return {client.exitCode(), QString::fromUtf8(client.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(client.readAllStandardError())};
    }

    // Starts a gdbus call of Method that the test serves while it waits.
    std::unique_ptr<QProcess> StartCall(const QString& method, const QStringList& args) {
        // Returns the client while it is still running. The caller polls for its state and serves
        // the call in the meantime.
        auto client = std::make_unique<QProcess>();
        client->start("gdbus", QStringList{"call", "--address", bus.Address(), "--dest",
                                           dbus::kServiceName, "--object-path", dbus::kLogReaderPath,
                                           "--method", QString(dbus::kLogReaderInterface) + "." + method} +
                                   args);
        return client;
    }

    PrivateBus bus;
    TestLogSource source;
    TLogReader reader{source};
    std::unique_ptr<QDBusConnection> connection;
    std::unique_ptr<TAutomationService> service;
};

// The methods of Interface in an introspection text, each with its in and
// out signatures ("ii>s").
std::map<QString, QString> Methods(const QString& xml, const QString& interface) {
    std::map<QString, QString> methods;
    QXmlStreamReader reader(xml);
    QString current;
    QString method;
    QString in;
    QString out;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto attributes = reader.attributes();
            // current changes at each interface element, so the method and arg elements that
            // follow are credited to the right interface.
            if (reader.name() == u"interface") current = attributes.value("name").toString();
            if (current != interface) continue;
            if (reader.name() == u"method") {
                method = attributes.value("name").toString();
                in.clear();
                out.clear();
            } else if (reader.name() == u"arg") {
                (attributes.value("direction") == u"out" ? out : in) += attributes.value("type");
            }
        } else if (reader.isEndElement() && reader.name() == u"method" && current == interface) {
            methods[method] = in + ">" + out;
        }
    }
    return methods;
}

TEST(PeerCheckTest, OnlyTheSameUserIsAdmitted) {
    const struct {
        std::optional<unsigned> callerUid;
        bool admitted;
    } cases[] = {{1000u, true}, {0u, false}, {1001u, false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        TPeerCheck check([&](const QString&) { return c.callerUid; }, 1000);
        EXPECT_EQ(check.Allows(":1.7"), c.admitted) << c.callerUid.value_or(-1);
    }
}

TEST_F(AutomationServiceTest, ClientsReadTheLogThroughOneSharedCursor) {
    ASSERT_TRUE(service->Start());
    // The application object only hands out the reader's object path.
    const ClientRun app = Call("LogReader", {}, dbus::kAppPath, dbus::kAppInterface);
    EXPECT_EQ(app.out, "(objectpath '/LogReader',)") << app.err.toStdString();

    EXPECT_EQ(Call("Count").out, "(5,)");
    EXPECT_EQ(Call("Seek", {"3"}).exitCode, 0);
    // Another connection sees the position the first one set.
    const ClientRun rec = Call("CurRecord");
    EXPECT_EQ(rec.out,
              QString("((3, 45003.0, 63, '%1', '%2', 'Office\\\\Writer', ''),)")
                  .arg(source.tree.alpha->GetShowAs(), source.tree.writer->GetShowAs()))
        << rec.err.toStdString();
    // The cursor is on record 3, and its to-do fields come back empty with -1 and zero values.
    EXPECT_EQ(Call("CurRecordToDo").out, "(('', '', -1, 0, '', 0.0, 0.0, 0),)");

    EXPECT_EQ(Call("SeekDate", {"45001.5"}).exitCode, 0);
    // The records fall at 45000.0 plus their index, so 45001.5 lies between records 1 and 2, and
    // the cursor lands on index 2.
    EXPECT_EQ(reader.Index(), 2);
}

TEST_F(AutomationServiceTest, FailuresComeBackAsErrorsWithTheirText) {
    ASSERT_TRUE(service->Start());
    // Index 5 is one past the last of five records, so the following CurRecord throws, and Guarded
    // turns that into a Failed error.
    Call("Seek", {"5"});
    const ClientRun rec = Call("CurRecord");
    EXPECT_NE(rec.exitCode, 0);
    EXPECT_TRUE(rec.err.contains(dbus::kErrorFailed)) << rec.err.toStdString();
    EXPECT_TRUE(rec.err.contains("Index out of bounds")) << rec.err.toStdString();

    // With the source closed, Count throws, and its text reaches the client.
    source.Close();
    EXPECT_TRUE(Call("Count").err.contains("No project is open."));
}

TEST_F(AutomationServiceTest, CallersOfAnotherUserAreRefused) {
    // The caller's uid is always one more than the program's, so every call is refused.
    service->SetPeerCheck(TPeerCheck([](const QString&) { return getuid() + 1; }, getuid()));
    ASSERT_TRUE(service->Start());
    const ClientRun count = Call("Count");
    EXPECT_NE(count.exitCode, 0);
    EXPECT_TRUE(count.err.contains(dbus::kErrorAccessDenied)) << count.err.toStdString();
    Call("Seek", {"2"});
    // The refused Seek leaves the cursor at its start index of -1, and a refused caller is never
    // counted.
    EXPECT_EQ(reader.Index(), -1);
    EXPECT_EQ(service->ClientCount(), 0);
}

TEST_F(AutomationServiceTest, TheLastClientLeavingIsAnnounced) {
    ASSERT_TRUE(service->Start());
    bool gone = false;
    QObject::connect(service.get(), &TAutomationService::LastClientGone, [&] { gone = true; });
    // gdbus leaves the bus when it exits, and the watcher then reports that the last client has
    // gone.
    Call("Count");
    EXPECT_TRUE(PollUntil([&] { return gone; }));
    EXPECT_EQ(service->ClientCount(), 0);
}

TEST_F(AutomationServiceTest, ExportWithoutAWindowGivesTheErrorText) {
    ASSERT_TRUE(service->Start());
    QTemporaryDir dir;
    const ClientRun done = Call("ConvertToMDB", {dir.filePath("a")});
    // A successful export answers -1 and writes "a.sqlite" from the name "a".
    EXPECT_EQ(done.out, "(-1,)") << done.err.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("a.sqlite")));

    // Filled with 3000 bytes that are not a database, "b.sqlite" makes the export fail. Without a
    // runner, the dialog call exports as ConvertToMDB does and returns that failure text.
    WriteFileBytes(dir.filePath("b.sqlite"), QByteArray(3000, 'x'));
    const ClientRun refused = Call("ConvertToMDBwithGUI", {dir.filePath("b.mdb")});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains("Unable to open connection with the SQLite database"))
        << refused.err.toStdString();
}

// Stands in for the export dialog: records the names it is asked for.
class RecordingExportRunner : public IExportRunner {
public:
    TExportResult RunWithDialog(const QString& name) override {
        names.append(name);
        TExportResult done;
        // -1 is what a successful export gives.
        done.Converted = -1;
        return done;
    }
    QStringList names;
};

TEST_F(AutomationServiceTest, AnExportWithTheDialogWaitsUntilTheDialogCanRun) {
    // The hold is set before Start, so the very first dialog call is already held.
    service->HoldDialogExports();
    ASSERT_TRUE(service->Start());
    QTemporaryDir dir;
    const std::unique_ptr<QProcess> client = StartCall("ConvertToMDBwithGUI", {dir.filePath("x.sqlite")});
    ASSERT_TRUE(PollUntil([&] { return service->HeldDialogExports() == 1; }));
    // A held call gets no reply, so gdbus is still waiting.
    EXPECT_EQ(client->state(), QProcess::Running) << "answered before the dialog could run";
    EXPECT_FALSE(QFile::exists(dir.filePath("x.sqlite")));

    RecordingExportRunner runner;
    service->SetExportRunner(&runner);
    ASSERT_TRUE(PollUntil([&] { return client->state() == QProcess::NotRunning; }));
    EXPECT_EQ(client->readAllStandardOutput().trimmed(), "(-1,)");
    // The runner receives the name without its extension.
    EXPECT_EQ(runner.names, QStringList{dir.filePath("x")});
    EXPECT_EQ(service->HeldDialogExports(), 0);
}

TEST_F(AutomationServiceTest, AnExportStillWaitingWhenTheServiceEndsIsAnsweredWithAnError) {
    service->HoldDialogExports();
    ASSERT_TRUE(service->Start());
    const std::unique_ptr<QProcess> client = StartCall("ConvertToMDBwithGUI", {"/tmp/never"});
    ASSERT_TRUE(PollUntil([&] { return service->HeldDialogExports() == 1; }));
    // Destroying the service answers the held call with an error instead of leaving gdbus waiting.
    service.reset();
    ASSERT_TRUE(PollUntil([&] { return client->state() == QProcess::NotRunning; }));
    EXPECT_NE(client->exitCode(), 0);
    const QString err = QString::fromUtf8(client->readAllStandardError());
    EXPECT_TRUE(err.contains("The program ended before the export could start.")) << err.toStdString();
}

TEST_F(AutomationServiceTest, ExportsAreRefusedAtOnceWhileTheStartWaitsForTheUser) {
    service->HoldDialogExports();
    ASSERT_TRUE(service->Start());
    QTemporaryDir dir;
    const std::unique_ptr<QProcess> held =
        StartCall("ConvertToMDBwithGUI", {dir.filePath("a.sqlite")});
    ASSERT_TRUE(PollUntil([&] { return service->HeldDialogExports() == 1; }));

    // The refusal answers the held call at once. The call made afterwards is refused too and is
    // never held.
    service->RefuseDialogExports("Kairon is still starting: a window waits.");
    ASSERT_TRUE(PollUntil([&] { return held->state() == QProcess::NotRunning; }));
    EXPECT_NE(held->exitCode(), 0);
    const QString heldError = QString::fromUtf8(held->readAllStandardError());
    EXPECT_TRUE(heldError.contains("Kairon is still starting: a window waits."))
        << heldError.toStdString();
    const ClientRun refused = Call("ConvertToMDBwithGUI", {dir.filePath("b.sqlite")});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains("Kairon is still starting: a window waits."))
        << refused.err.toStdString();
    EXPECT_EQ(service->HeldDialogExports(), 0);

    RecordingExportRunner runner;
    // Setting a runner clears the refusal, so the next dialog call is exported.
    service->SetExportRunner(&runner);
    EXPECT_EQ(Call("ConvertToMDBwithGUI", {dir.filePath("c.sqlite")}).out, "(-1,)");
    EXPECT_EQ(runner.names, QStringList{dir.filePath("c")});
}

TEST_F(AutomationServiceTest, TheServiceMatchesItsPublishedDescription) {
    ASSERT_TRUE(service->Start());
    QFile file(BuildTreePath(KAIRON_AUTOMATION_XML));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString published = QString::fromUtf8(file.readAll());
    const struct {
        const char* path;
        const char* interface;
        size_t methods;
    } objects[] = {{dbus::kAppPath, dbus::kAppInterface, 1},
                   {dbus::kLogReaderPath, dbus::kLogReaderInterface, 7}};
    for (const auto& o : objects) {
        const ClientRun live = Gdbus({"introspect", "--address", bus.Address(), "--dest",
                                      dbus::kServiceName, "--object-path", o.path, "--xml"});
        const auto expected = Methods(published, o.interface);
        EXPECT_EQ(expected.size(), o.methods) << o.interface;
        EXPECT_EQ(Methods(live.out, o.interface), expected) << o.interface;
    }
}

TEST_F(AutomationServiceTest, ASecondProgramCannotTakeTheName) {
    ASSERT_TRUE(service->Start());
    QDBusConnection other = QDBusConnection::connectToBus(bus.Address(), "automation-test-2");
    TLogReader otherReader(source);
    {
        // The scope ends this second service before its connection is closed. The first service
        // keeps the name and still answers.
        TAutomationService second(other, source, otherReader);
        QString error;
        EXPECT_FALSE(second.Start(&error));
        EXPECT_FALSE(error.isEmpty());
    }
    QDBusConnection::disconnectFromBus("automation-test-2");
    EXPECT_EQ(Call("Count").out, "(5,)");
}

}  // namespace
}  // namespace kairon

// brindex: exports the log of the running program (which the session bus
// starts when needed) into an SQLite database, from the command line. It
// only drives the program's automation service; the program does the work.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <climits>
#include <cstdio>

#include "automation/DBusNames.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

void Line(const QString& text) { std::printf("%s\n", qPrintable(text)); }

// The report of an error that ends the tool, on standard output.
int Fail(const QString& message, const QString& detail = {}) {
    Line("Exception: " + message);
    if (!detail.isEmpty()) Line(detail);
    std::fflush(stdout);
    return kExitFailed;
}

int Run(const QString& target) {
    using namespace kairon::dbus;
    const QString noConnection =
        "Unable to estabilish connection with the Tempiro Desk Chronicle (Brindex, line 26)";
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr)
        return Fail(noConnection, bus.lastError().message());
    const QDBusReply<void> started = bus.interface()->startService(kServiceName);
    if (!started.isValid()) return Fail(noConnection, started.error().message());

    const QDBusReply<QDBusObjectPath> logReader = bus.call(
        QDBusMessage::createMethodCall(kServiceName, kAppPath, kAppInterface, "LogReader"));
    if (!logReader.isValid()) return Fail(noConnection, logReader.error().message());
    if (logReader.value().path().isEmpty())
        return Fail("Unable to get ILogReader interface. (Brindex, line 28)");

    Line("Exporting...");
    Line(" - Please wait - ");
    std::fflush(stdout);
    QDBusMessage call = QDBusMessage::createMethodCall(kServiceName, logReader.value().path(),
                                                       kLogReaderInterface, "ConvertToMDBwithGUI");
    call << target;
    // The export lasts as long as it takes: no call time-out.
    const QDBusReply<int> converted = bus.call(call, QDBus::Block, INT_MAX);
    // The program refused or failed the export: the reason it gives follows.
    if ((!converted.isValid() && converted.error().name() == kErrorFailed) ||
        (converted.isValid() && converted.value() == 0)) {
        Line("The process was failed.");
        if (!converted.isValid()) Line(converted.error().message());
        return kExitFailed;
    }
    if (!converted.isValid()) return Fail(converted.error().message());
    Line("Finished.");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Line("Brindex : Converts TMPR log to SQLite database format");
    Line("");
    if (argc != 2) {
        Line("Destination file name is missed");
        Line("USAGE: Brindex <filename.sqlite>");
        return kExitUsage;
    }
    QCoreApplication app(argc, argv);
    const int code = Run(QString::fromLocal8Bit(argv[1]));
    std::fflush(stdout);
    return code;
}

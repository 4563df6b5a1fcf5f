// brindex: exports the log of the running program (which the session bus
// starts when needed) into an SQLite database, from the command line. It
// only drives the program's automation service; the program does the work.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <QStringDecoder>

#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "automation/DBusNames.h"
#include "automation/ExportFileName.h"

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
    const QString noConnection = "Unable to establish a connection with Tempiro Desk Chronicle";
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr)
        return Fail(noConnection, bus.lastError().message());
    // A running program is reached whether or not the bus knows how to
    // start it: only a name without owner is started by the bus.
    const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(kServiceName);
    if (!owned.isValid()) return Fail(noConnection, owned.error().message());
    if (!owned.value()) {
        const QDBusReply<void> started = bus.interface()->startService(kServiceName);
        if (!started.isValid()) return Fail(noConnection, started.error().message());
    }

    const QDBusReply<QDBusObjectPath> logReader = bus.call(
        QDBusMessage::createMethodCall(kServiceName, kAppPath, kAppInterface, "LogReader"));
    if (!logReader.isValid()) return Fail(noConnection, logReader.error().message());
    if (logReader.value().path().isEmpty()) return Fail("Unable to get the ILogReader interface");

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
        Line("The export failed.");
        if (!converted.isValid()) Line(converted.error().message());
        return kExitFailed;
    }
    if (!converted.isValid()) return Fail(converted.error().message());
    Line("Finished: the log is exported into " + kairon::RequestedExportFileName(target));
    return 0;
}

const QString kUsage = QStringLiteral("USAGE: Brindex <filename.sqlite>");

int Help() {
    Line(kUsage);
    Line("Exports the log and the to-do tasks of the running Tempiro Desk Chronicle (started when");
    Line("it is not) into the file, its extension replaced by \".sqlite\". A file name that");
    Line("starts with \"-\" follows \"--\".");
    return 0;
}

int UsageError(const QString& reason) {
    Line(reason);
    Line(kUsage);
    return kExitUsage;
}

// The command line: "-h" or "--help" asks for the usage; any other word
// starting with "-" before "--" is an unknown option; what is left must be
// one file name.
struct TArguments {
    bool help = false;
    QString error;         // set when the line can't be followed
    const char* target{};  // the file name otherwise
};

TArguments ParseArguments(int argc, char** argv) {
    TArguments parsed;
    std::vector<const char*> names;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "-h" || argument == "--help")) {
            parsed.help = true;
            return parsed;
        } else if (options && argument.startsWith('-')) {
            parsed.error = "Unknown option: " + QString::fromLocal8Bit(argument);
            return parsed;
        } else {
            names.push_back(argv[i]);
        }
    }
    if (names.size() != 1 || names[0][0] == '\0')
        parsed.error = QStringLiteral("The destination file name is missing");
    else parsed.target = names[0];
    return parsed;
}

// The program works in a folder of its own, so a relative name is made
// absolute here, against the caller's folder. The name travels over the bus
// as UTF-8 and the program turns it back into bytes as UTF-8: only a name
// that is valid UTF-8 reaches the same file.
std::optional<QString> AbsoluteTarget(const char* name) {
    QByteArray bytes(name);
    if (!bytes.startsWith('/')) {
        QByteArray folder(PATH_MAX, '\0');
        if (getcwd(folder.data(), static_cast<size_t>(folder.size())) == nullptr) {
            Line(QStringLiteral("Exception: The current folder is unknown: ") +
                 QString::fromLocal8Bit(std::strerror(errno)));
            return std::nullopt;
        }
        folder.truncate(static_cast<qsizetype>(std::strlen(folder.constData())));
        bytes = folder + (folder.endsWith('/') ? "" : "/") + bytes;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString target = utf8(bytes);
    if (utf8.hasError()) {
        Line("Exception: The file name is not valid UTF-8, so it can't be passed on unchanged: " +
             QString::fromLocal8Bit(bytes));
        return std::nullopt;
    }
    return target;
}

}  // namespace

int main(int argc, char** argv) {
    Line("Brindex : Converts TMPR log to SQLite database format");
    Line("");
    const TArguments arguments = ParseArguments(argc, argv);
    if (arguments.help) return Help();
    if (!arguments.error.isEmpty()) return UsageError(arguments.error);
    const std::optional<QString> target = AbsoluteTarget(arguments.target);
    if (!target) return kExitUsage;
    QCoreApplication app(argc, argv);
    const int code = Run(*target);
    std::fflush(stdout);
    return code;
}

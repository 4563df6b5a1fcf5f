/*
 * Builds and manages the file through which the session bus starts the program.
 * ParseAutomationSwitch reads the command line; ActivationFilePath finds the file under the user's
 * data folder; ActivationFileText quotes the program path into the Exec line. WriteActivationFile
 * checks the path, makes the folder and writes atomically; RemoveActivationFile deletes the file.
 * Both report failure as false, with the reason stored only when the caller passes an error
 * pointer.
 */
#include "automation/ActivationFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "automation/DBusNames.h"
#include "platform/AtomicFile.h"

namespace kairon {

namespace {

QString DataHome() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as is an empty one, and home's .local/share is used.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    return QDir::homePath() + "/.local/share";
}

// Returns false so that callers can end with return Fail(...).
bool Fail(QString* error, const QString& reason) {
    if (error != nullptr) *error = reason;
    return false;
}

}  // namespace

TAutomationSwitch ParseAutomationSwitch(const QStringList& args) {
    // The first argument with a prefix and a known name wins; other arguments are skipped.
    // "--Embedding" loses two characters, lowers to "embedding" and gives Embedding.
    for (const QString& arg : args) {
        QString name = arg;
        // Tested before "-", else "--regserver" would keep a dash and match nothing.
        if (name.startsWith("--")) {
            name = name.mid(2);
        } else if (name.startsWith('-') || name.startsWith('/')) {
            name = name.mid(1);
        } else {
            continue;
        }
        name = name.toLower();
        if (name == "regserver") return TAutomationSwitch::RegServer;
        if (name == "unregserver") return TAutomationSwitch::UnregServer;
        if (name == "embedding" || name == "automation") return TAutomationSwitch::Embedding;
    }
    return TAutomationSwitch::None;
}

QString ActivationFilePath() {
    return DataHome() + "/dbus-1/services/" + dbus::kServiceName + ".service";
}

QString QuoteServiceExecArgument(const QString& arg) {
    QString quoted = arg;
    // For /a/it's the quote becomes '\'' and the whole is wrapped: '/a/it'\''s', then the
    // backslash is doubled below: '/a/it'\\''s'.
    quoted.replace('\'', "'\\''");
    quoted = '\'' + quoted + '\'';
    // The file itself is read with the escapes of a desktop entry first.
    return quoted.replace('\\', "\\\\");
}

QString ActivationFileText(const QString& programPath) {
    return QString("[D-BUS Service]\nName=%1\nExec=%2 --embedding\n")
        .arg(dbus::kServiceName, QuoteServiceExecArgument(programPath));
}

bool WriteActivationFile(const QString& programPath, QString* error) {
    // A line break would end the Exec line early and start a new line in the file.
    if (programPath.contains('\n') || programPath.contains('\r') || programPath.contains(QChar(0)))
        return Fail(error, "The program's path holds a line break: " + programPath);
    const QString path = ActivationFilePath();
    // Also true when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Fail(error, "Unable to create the folder of " + path);
    try {
        WriteFileAtomically(path, ActivationFileText(programPath).toUtf8());
    } catch (const FileWriteError& e) {
        return Fail(error, QString::fromStdString(e.what()));
    }
    return true;
}

bool RemoveActivationFile(QString* error) {
    QFile file(ActivationFilePath());
    // A missing file counts as removed; only a failed removal reports the file's error text.
    if (!file.exists() || file.remove()) return true;
    return Fail(error, file.errorString());
}

}  // namespace kairon

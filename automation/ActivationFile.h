#pragma once
// Registration of the automation service: the session bus starts the
// program for a client through an activation file in the user's D-Bus
// services folder, "$XDG_DATA_HOME/dbus-1/services/com.quenmark.Kairon.service".
// The program rewrites it at every start; the switches "regserver" and
// "unregserver" write or remove it and end the program.
#include <QString>
#include <QStringList>

namespace kairon {

enum class TAutomationSwitch {
    None,
    RegServer,    // write the activation file and end
    UnregServer,  // remove it and end
    Embedding,    // started by the bus for a client: end after the last one
};

// The first automation switch among Args (without the program name): "/",
// "-" or "--" followed by "regserver", "unregserver", "embedding" or
// "automation", in any case.
TAutomationSwitch ParseAutomationSwitch(const QStringList& args);

QString ActivationFilePath();
// Arg quoted for the file's Exec line. The bus reads the line with the
// escapes of a desktop entry ("\\" for a backslash), then splits it like a
// shell would, without running one: so Arg goes in single quotes, a quote
// in it as '\'', and then every backslash is doubled.
QString QuoteServiceExecArgument(const QString& arg);
// The file's text: the service name and Exec = Program --embedding.
QString ActivationFileText(const QString& programPath);
// Writes the file atomically (its folder made when missing); false with the
// reason in Error when it can't be written or Program holds a line break.
bool WriteActivationFile(const QString& programPath, QString* error = nullptr);
// Removes the file; a missing file is not an error.
bool RemoveActivationFile(QString* error = nullptr);

}  // namespace kairon

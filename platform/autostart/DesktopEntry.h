#pragma once
// Desktop entry files (the freedesktop.org format of application launchers
// and autostart entries).
#include <QByteArray>
#include <QString>

namespace kairon {

// One argument of an Exec line, quoted: "..." with ", `, $ and \ escaped by
// a backslash and % doubled.
QString QuoteExecArgument(const QString& argument);

// A value as a string of the file format: \, line feed, tab and carriage
// return written as \\, \n, \t and \r.
QString EscapeDesktopString(const QString& value);

// An application entry named Name that runs the program at the absolute
// path Target in Target's folder, as UTF-8 file content.
QByteArray ApplicationEntryText(const QString& target, const QString& name);

}  // namespace kairon

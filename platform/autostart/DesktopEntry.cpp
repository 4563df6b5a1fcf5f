/*
 * Builds the text of a desktop entry that launches a program. QuoteExecArgument quotes the program
 * path for the Exec key. EscapeDesktopString then escapes each value for the file's string syntax.
 * ApplicationEntryText assembles the Name, Exec and Path keys and encodes the result as UTF-8.
 */
#include "platform/autostart/DesktopEntry.h"

#include <QFileInfo>

namespace kairon {

QString QuoteExecArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        // Characters that have meaning inside the quotes get a backslash, and % is doubled so that
        // it is not read as a field code; "100%" becomes "100%%".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        else if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return quoted + u'"';
}

QString EscapeDesktopString(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        // Only these four characters are escaped; every other character, ; and = included, passes
        // through unchanged.
        switch (c.unicode()) {
            case u'\\': escaped += QStringLiteral("\\\\"); break;
            case u'\n': escaped += QStringLiteral("\\n"); break;
            case u'\t': escaped += QStringLiteral("\\t"); break;
            case u'\r': escaped += QStringLiteral("\\r"); break;
            default: escaped += c;
        }
    }
    return escaped;
}

QByteArray ApplicationEntryText(const QString& target, const QString& name) {
    const QFileInfo program(target);
    // Order matters: quoting runs first and its output is escaped afterwards, so a backslash in
    // the path is doubled twice, once by each step.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Exec=%2\n"
                                        "Path=%3\n")
                             .arg(EscapeDesktopString(name),
                                  EscapeDesktopString(QuoteExecArgument(program.absoluteFilePath())),
                                  EscapeDesktopString(program.absolutePath()));
    return text.toUtf8();
}

}  // namespace kairon

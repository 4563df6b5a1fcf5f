#pragma once
// The lines of a settings file that the INI reader cannot take, found the way
// QSettings reads the file: a line (continued by a "\" at its end, or inside
// quotes) is a section header "[...]" with its "]", a value with a "=" outside
// quotes, a comment opened by ";", or blank. Anything else makes QSettings
// report a format error, though it reads the other lines all the same.
#include <QByteArray>
#include <QList>

namespace kairon {

// Where each such line begins, counting from 1.
QList<int> UnreadableIniLines(const QByteArray& text);

}  // namespace kairon

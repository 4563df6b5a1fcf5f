#pragma once
// The lines of a settings file that the INI reader cannot take, found the way
// QSettings reads the file: a line (continued by a "\" at its end, or inside
// quotes) is a section header "[...]" with its "]", a value with a "=" outside
// quotes, a comment opened by ";", or blank. Anything else makes QSettings
// report a format error, though it reads the other lines all the same.
#include <QByteArray>
#include <QList>

namespace kairon {

//
// A section named blank or beginning with "/" ("[]") is read without an error,
// but its values under keys that nothing reaches and that a write changes;
// it counts as unreadable, with every line of it.

// Where each unreadable line begins, counting from 1.
QList<int> UnreadableIniLines(const QByteArray& text);

// Text with the lines of the sections named blank or beginning with "/"
// blanked, so that what QSettings reads of it is what it writes back.
QByteArray WithoutNamelessSections(const QByteArray& text);

}  // namespace kairon

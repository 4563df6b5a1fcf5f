#pragma once
// Text as the program's files store it: UTF-8 bytes. Files written by older
// versions of the program hold Windows-1252 bytes; those are recognised by
// not being valid UTF-8.
#include <QByteArray>
#include <QString>

namespace kairon {

// Every character comes back as it was stored, a leading U+FEFF included.
QString DecodeStoredText(const QByteArray& bytes);
// The content of a whole text file: as DecodeStoredText, after a UTF-8
// byte-order mark at its very start has been taken off.
QString DecodeTextFile(QByteArray bytes);
QByteArray EncodeStoredText(const QString& text);

}  // namespace kairon

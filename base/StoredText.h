#pragma once
// Text as the program's files store it: UTF-8 bytes. Files written by older
// versions of the program hold Windows-1252 bytes; those are recognised by
// not being valid UTF-8.
#include <QByteArray>
#include <QString>

namespace kairon {

QString DecodeStoredText(const QByteArray& bytes);
QByteArray EncodeStoredText(const QString& text);

}  // namespace kairon

#pragma once
// Texts in the program's binary files: a uint16 byte count, then the text's
// UTF-8 bytes without terminator. Files carried over from the old platform
// hold Windows-1252 bytes; those are read as such (base/StoredText.h). A text
// comes back exactly as it was saved, a leading U+FEFF included.
#include <QString>

#include "base/BinaryStream.h"

namespace kairon {

// Raises EStreamError "SaveStringToStream: String too long" and writes
// nothing when the encoded text takes more than 65535 bytes.
void SaveStringToStream(const QString& text, TBinaryWriter& out);
// EReadError when the stream ends before the text does.
QString LoadStringFromStream(TBinaryReader& in);

// Whether SaveStringToStream can store Text.
bool FitsStoredString(const QString& text);
// Every text the user names something with (an entry, a task) is checked
// here before it is taken: one the files cannot store would make every later
// save fail. False, after the user was told why, when Text does not fit.
bool AcceptNameForStoring(const QString& text);

}  // namespace kairon

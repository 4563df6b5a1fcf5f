#pragma once
// Texts with a long-length escape, as the file of unknown applications and
// the application-description exports store them: a uint16 byte count, or
// for 65535 bytes and more the uint16 0xFFFF followed by an int32 byte
// count; then the text's UTF-8 bytes (Windows-1252 in files of the old
// platform, see base/StoredText.h).
#include <QString>

#include "base/BinaryStream.h"

namespace kairon {

void WriteStreamString(const QString& text, TBinaryWriter& out);
// EReadError when the stream ends early, or when the stored count is
// negative or larger than what is left of the stream (nothing is
// allocated for it then).
QString ReadStreamString(TBinaryReader& in);

}  // namespace kairon

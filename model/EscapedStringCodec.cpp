/*
 * Writes and reads strings prefixed by their encoded length. A length below 0xFFFF takes a uint16;
 * otherwise 0xFFFF is followed by an int32 length. For example, 70000 bytes are written as 0xFFFF,
 * then 70000, then the bytes.
 */
#include "model/EscapedStringCodec.h"

#include <cstdint>

#include "base/StoredText.h"

namespace kairon {

namespace {

constexpr uint16_t kLongLength = 0xFFFF;

}  // namespace

void WriteStreamString(const QString& text, TBinaryWriter& out) {
    const QByteArray bytes = EncodeStoredText(text);
    // Exactly 0xFFFF bytes must use the long form, since that value marks the escape.
    if (bytes.size() < kLongLength) {
        out.WriteUInt16(static_cast<uint16_t>(bytes.size()));
    } else {
        if (bytes.size() > INT32_MAX) throw EStreamError("WriteStreamString: String too long");
        out.WriteUInt16(kLongLength);
        out.WriteInt32(static_cast<int32_t>(bytes.size()));
    }
    out.WriteBytes(bytes);
}

QString ReadStreamString(TBinaryReader& in) {
    int64_t length = in.ReadUInt16();
    if (length == kLongLength) length = in.ReadInt32();
    // A negative int32, or a length beyond the remaining bytes, is rejected before anything is
    // read.
    if (length < 0 || length > in.Size() - in.Pos()) throw EReadError();
    return DecodeStoredText(in.ReadBytes(length));
}

}  // namespace kairon

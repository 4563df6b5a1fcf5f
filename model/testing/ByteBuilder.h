#pragma once
// Builds the bytes of a binary file field by field, for test fixtures that
// must not share code with the program's own readers and writers.
#include <QByteArray>

#include <array>
#include <bit>
#include <cstdint>

namespace kairon {

class ByteBuilder {
public:
    ByteBuilder& U8(uint8_t v) {
        bytes.append(static_cast<char>(v));
        return *this;
    }
    ByteBuilder& Flag(bool v) { return U8(v ? 1 : 0); }
    ByteBuilder& U16(uint16_t v) { return LittleEndian(v, 2); }
    ByteBuilder& U32(uint32_t v) { return LittleEndian(v, 4); }
    ByteBuilder& I32(int32_t v) { return LittleEndian(static_cast<uint32_t>(v), 4); }
    ByteBuilder& F32(float v) { return LittleEndian(std::bit_cast<uint32_t>(v), 4); }
    ByteBuilder& F64(double v) { return LittleEndian(std::bit_cast<uint64_t>(v), 8); }
    ByteBuilder& Raw(const QByteArray& raw) {
        bytes += raw;
        return *this;
    }
    // A uint16 byte count, then the bytes.
    ByteBuilder& Str(const QByteArray& text) {
        U16(static_cast<uint16_t>(text.size()));
        return Raw(text);
    }
    ByteBuilder& Guid(const std::array<uint8_t, 16>& guid) {
        for (uint8_t b : guid) U8(b);
        return *this;
    }

    QByteArray bytes;

private:
    ByteBuilder& LittleEndian(uint64_t v, int size) {
        for (int i = 0; i < size; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
};

}  // namespace kairon

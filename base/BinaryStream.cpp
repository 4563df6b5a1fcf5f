/*
 * Reads and writes fixed-width numbers in little-endian byte order on a Qt device, whatever the
 * host's order. Each short read or write throws EReadError or EWriteError. A string is stored as a
 * 16-bit byte count followed by that many bytes.
 */
#include "base/BinaryStream.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace kairon {

namespace {

template <typename T>
T FromLittleEndian(const QByteArray& bytes) {
    // The memcpy needs at least sizeof(T) bytes; ReadBytes guarantees exactly that count or
    // throws.
    T value;
    std::memcpy(&value, bytes.constData(), sizeof value);
    return qFromLittleEndian(value);
}

template <typename T>
QByteArray ToLittleEndian(T value) {
    const T stored = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char*>(&stored), sizeof stored);
}

}  // namespace

QByteArray TBinaryReader::ReadBytes(qint64 count) {
    // A zero count returns without touching the device, so an empty string never reaches read().
    if (count == 0) return {};
    const QByteArray bytes = device_.read(count);
    if (bytes.size() != count) throw EReadError();
    return bytes;
}

int32_t TBinaryReader::ReadInt32() { return FromLittleEndian<int32_t>(ReadBytes(4)); }
uint16_t TBinaryReader::ReadUInt16() { return FromLittleEndian<uint16_t>(ReadBytes(2)); }
uint8_t TBinaryReader::ReadUInt8() { return static_cast<uint8_t>(ReadBytes(1)[0]); }

double TBinaryReader::ReadDouble() {
    // The bytes are swapped as an integer and only then reinterpreted, so the floating-point value
    // never passes through a swap.
    return std::bit_cast<double>(FromLittleEndian<uint64_t>(ReadBytes(8)));
}

float TBinaryReader::ReadFloat() {
    return std::bit_cast<float>(FromLittleEndian<uint32_t>(ReadBytes(4)));
}

void TBinaryReader::Seek(qint64 pos) {
    if (!device_.seek(pos)) throw EReadError();
}

// A count of 3 reads the next 3 bytes, so a stored string can hold from 0 to 65535 bytes.
QByteArray TBinaryReader::ReadString() { return ReadBytes(ReadUInt16()); }

void TBinaryWriter::WriteBytes(const QByteArray& bytes) {
    if (device_.write(bytes) != bytes.size()) throw EWriteError();
}

void TBinaryWriter::WriteInt32(int32_t value) { WriteBytes(ToLittleEndian(value)); }
void TBinaryWriter::WriteUInt16(uint16_t value) { WriteBytes(ToLittleEndian(value)); }
void TBinaryWriter::WriteUInt8(uint8_t value) {
    WriteBytes(QByteArray(1, static_cast<char>(value)));
}

void TBinaryWriter::WriteDouble(double value) {
    WriteBytes(ToLittleEndian(std::bit_cast<uint64_t>(value)));
}

void TBinaryWriter::WriteString(const QByteArray& bytes) {
    // The size is checked before anything is written, so a refused string leaves the device
    // unchanged.
    if (bytes.size() > kMaxStoredStringBytes) {
        throw EStreamError("SaveStringToStream: String too long");
    }
    WriteUInt16(static_cast<uint16_t>(bytes.size()));
    WriteBytes(bytes);
}

}  // namespace kairon

#pragma once
// Field-by-field reading and writing of the program's binary files:
// little-endian numbers without padding, and byte strings stored as a uint16
// byte count followed by the bytes.
#include <QBuffer>
#include <QByteArray>
#include <QIODevice>

#include <cstdint>
#include <stdexcept>

namespace kairon {

// The stream ended before a field was complete, or could not be read.
class EReadError : public std::runtime_error {
public:
    EReadError() : std::runtime_error("Stream read error") {}
};

// The stream could not take a field.
class EWriteError : public std::runtime_error {
public:
    EWriteError() : std::runtime_error("Stream write error") {}
};

// A string too long for its uint16 byte count.
class EStreamError : public std::runtime_error {
public:
    explicit EStreamError(const char* message) : std::runtime_error(message) {}
};

inline constexpr qsizetype kMaxStoredStringBytes = 65535;

class TBinaryReader {
public:
    // The device must be open for reading; reading starts at its position.
    explicit TBinaryReader(QIODevice& device) : device_(device) {}

    int32_t ReadInt32();
    uint16_t ReadUInt16();
    uint8_t ReadUInt8();
    double ReadDouble();
    float ReadFloat();
    // Exactly Count bytes.
    QByteArray ReadBytes(qint64 count);
    // A uint16 byte count, then that many bytes.
    QByteArray ReadString();

    bool AtEnd() const { return device_.atEnd(); }
    qint64 Pos() const { return device_.pos(); }
    qint64 Size() const { return device_.size(); }
    // Moves to Pos; EReadError when the device refuses.
    void Seek(qint64 pos);

private:
    QIODevice& device_;
};

class TBinaryWriter {
public:
    // The device must be open for writing; writing starts at its position.
    explicit TBinaryWriter(QIODevice& device) : device_(device) {}

    void WriteInt32(int32_t value);
    void WriteUInt16(uint16_t value);
    void WriteUInt8(uint8_t value);
    void WriteDouble(double value);
    void WriteBytes(const QByteArray& bytes);
    // A uint16 byte count, then the bytes. A string longer than 65535 bytes
    // raises EStreamError and writes nothing.
    void WriteString(const QByteArray& bytes);

private:
    QIODevice& device_;
};

// Copies an object by writing its block with Write and reading it back with
// Read, so that the copy passes the same checks as a block read from a file.
template <typename Write, typename Read>
void CopyThroughStream(Write&& write, Read&& read) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TBinaryWriter out(buffer);
    write(out);
    buffer.seek(0);
    TBinaryReader in(buffer);
    read(in);
}

}  // namespace kairon

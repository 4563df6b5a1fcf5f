/*
 * Gives templates byte streams with a position: a memory stream over a QByteArray that can read,
 * overwrite and grow, and a write-only stream that gathers bytes in a buffer before handing them
 * to a QIODevice. Line reads stop before CR or LF and leave it unread, so the caller still sees
 * the line end.
 */
#include "reports/Streams.h"

#include <algorithm>

#include "base/BinaryStream.h"

namespace kairon {

// Reads one byte at a time and steps back one after a CR or LF, so the base version depends on
// Seek.
QByteArray TStream::ReadUntilLineEnd() {
    QByteArray bytes;
    char byte;
    while (ReadByte(byte)) {
        if (byte == '\r' || byte == '\n') {
            Seek(Position() - 1);
            break;
        }
        bytes.append(byte);
    }
    return bytes;
}

// Scans the array in place instead of calling ReadByte for each byte.
QByteArray TMemoryStream::ReadUntilLineEnd() {
    const char* data = bytes_.constData();
    const qsizetype size = bytes_.size();
    qsizetype end = static_cast<qsizetype>(position_);
    while (end < size && data[end] != '\r' && data[end] != '\n') ++end;
    QByteArray line(data + position_, end - static_cast<qsizetype>(position_));
    position_ = end;
    return line;
}

bool TMemoryStream::ReadByte(char& byte) {
    if (position_ >= bytes_.size()) return false;
    byte = bytes_[static_cast<qsizetype>(position_++)];
    return true;
}

void TMemoryStream::Write(const QByteArray& bytes) {
    // At the end the bytes are appended; inside, they overwrite, and the array grows when they run
    // past its end.
    if (position_ == bytes_.size()) {
        bytes_.append(bytes);
    } else {
        if (position_ + bytes.size() > bytes_.size()) bytes_.resize(position_ + bytes.size());
        bytes_.replace(position_, bytes.size(), bytes);
    }
    position_ += bytes.size();
}

void TMemoryStream::Seek(int64_t position) {
    position_ = std::clamp<int64_t>(position, 0, bytes_.size());
}

bool TDeviceStream::ReadByte(char&) { return false; }

void TDeviceStream::Write(const QByteArray& bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize) Flush();
}

void TDeviceStream::Seek(int64_t position) {
    // Flushing first puts the buffered bytes at the old position before the device moves.
    Flush();
    device_.seek(position);
}

void TDeviceStream::Flush() {
    if (buffer_.isEmpty()) return;
    if (device_.write(buffer_) != buffer_.size()) throw EWriteError();
    buffer_.resize(0);  // keeps the capacity
}

}  // namespace kairon

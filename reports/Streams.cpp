#include "reports/Streams.h"

#include <algorithm>

#include "base/BinaryStream.h"

namespace kairon {

bool TMemoryStream::ReadByte(char& byte) {
    if (position_ >= bytes_.size()) return false;
    byte = bytes_[static_cast<qsizetype>(position_++)];
    return true;
}

void TMemoryStream::Write(const QByteArray& bytes) {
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
    if (device_.write(bytes) != bytes.size()) throw EWriteError();
}

}  // namespace kairon

#pragma once
// The byte streams a template is read from and typed into: memory streams
// (the template itself and captured text) and a stream over a device (the
// result file).
#include <QByteArray>
#include <QIODevice>

#include <cstdint>

#include "reports/Cells.h"

namespace kairon {

class TStream : public TCellObject {
public:
    // The next byte, or false at the end.
    virtual bool ReadByte(char& byte) = 0;
    // The bytes from the position up to the first CR or LF (not taken),
    // or to the end.
    virtual QByteArray ReadUntilLineEnd();
    virtual void Write(const QByteArray& bytes) = 0;
    virtual int64_t Position() const = 0;
    virtual void Seek(int64_t position) = 0;
};

class TMemoryStream final : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(QByteArray bytes) : bytes_(std::move(bytes)) {}

    bool ReadByte(char& byte) override;
    QByteArray ReadUntilLineEnd() override;
    void Write(const QByteArray& bytes) override;
    int64_t Position() const override { return position_; }
    void Seek(int64_t position) override;
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    int64_t position_ = 0;
};

// Writes to Device through a buffer of its own; reading is not offered. A
// failed write raises EWriteError, which ends the run.
class TDeviceStream final : public TStream {
public:
    explicit TDeviceStream(QIODevice& device) : device_(device) { buffer_.reserve(kBufferSize + 4096); }

    bool ReadByte(char& byte) override;
    void Write(const QByteArray& bytes) override;
    int64_t Position() const override { return device_.pos() + buffer_.size(); }
    void Seek(int64_t position) override;
    // Writes the buffered bytes to the device.
    void Flush();

private:
    static constexpr qsizetype kBufferSize = 256 * 1024;
    QIODevice& device_;
    QByteArray buffer_;
};

}  // namespace kairon

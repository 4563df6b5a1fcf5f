#include "model/LogFileReader.h"

#include <algorithm>
#include <cstdint>

#include "base/PosixFile.h"
#include "model/Log.h"

namespace kairon {

namespace {

// Records read at once: a walk back from the end reads blocks aligned to
// this size, as the log's own read-ahead does.
constexpr int kReaderBlockRecords = 1024;

int64_t ReaderRecordOffset(int64_t index) { return kLogHeaderSize + kLogRecordSize * index; }

}  // namespace

TLogFileReader::TLogFileReader(const QString& fileName)
    : file_(std::make_unique<TPosixFile>(fileName, TPosixFile::Mode::Read)),
      made_(WholeRecords()) {}

TLogFileReader::~TLogFileReader() = default;

int TLogFileReader::Count() const { return std::min(WholeRecords(), made_); }

int TLogFileReader::WholeRecords() const {
    const int64_t size = file_->Size();
    if (size < kLogHeaderSize) return 0;
    return static_cast<int>(std::min<int64_t>((size - kLogHeaderSize) / kLogRecordSize, INT32_MAX));
}

TLogRec TLogFileReader::ReadAsStored(int index) const {
    if (index < 0) throw ELog(QStringLiteral("Index out of bounds"));
    if (index < blockFirst_ || index >= blockFirst_ + blockCount_) {
        block_.resize(size_t{kReaderBlockRecords} * kLogRecordSize);
        blockFirst_ = index / kReaderBlockRecords * kReaderBlockRecords;
        blockCount_ = static_cast<int>(file_->ReadAt(ReaderRecordOffset(blockFirst_), block_.data(),
                                                     static_cast<int64_t>(block_.size())) /
                                       kLogRecordSize);
        if (index >= blockFirst_ + blockCount_) throw ELog(QStringLiteral("Index out of bounds"));
    }
    TLogRec rec;
    rec.SetStoredBytes(block_.data() + size_t{kLogRecordSize} * (index - blockFirst_));
    return rec;
}

}  // namespace kairon

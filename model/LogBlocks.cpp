#include "model/LogBlocks.h"

#include <algorithm>

#include "base/PosixFile.h"

namespace kairon {

namespace {

// Records read at once.
constexpr int kBlockRecords = 1024;

}  // namespace

int LogRecordsInFile(int64_t fileSize) {
    if (fileSize < kLogHeaderSize) return 0;
    return static_cast<int>(
        std::min<int64_t>((fileSize - kLogHeaderSize) / kLogRecordSize, INT32_MAX));
}

void TLogBlocks::KeepBelow(int count) { count_ = std::clamp(count - first_, 0, count_); }

void TLogBlocks::ReadBlock(const TPosixFile& file, int index) {
    if (index < 0) throw ELog(QStringLiteral("Index out of bounds"));
    block_.resize(size_t{kBlockRecords} * kLogRecordSize);
    first_ = index / kBlockRecords * kBlockRecords;
    count_ = 0;
    count_ = static_cast<int>(
        file.ReadAt(LogRecordOffset(first_), block_.data(), static_cast<int64_t>(block_.size())) /
        kLogRecordSize);
    // A record that is not whole in the file is not a record.
    if (index >= first_ + count_) throw ELog(QStringLiteral("Index out of bounds"));
}

}  // namespace kairon

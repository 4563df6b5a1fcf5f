#pragma once
// Where the records of a log file lie, and the block of them read ahead that
// every reader of the file walks through: TLog (model/Log.h) and the
// quick-info worker's own reader (model/LogFileReader.h). A walk costs one
// read of the file per block of records and no other call to the system per
// record; blocks are aligned, so a walk back from the end reads each block
// once.
//
// Threads. A TLogBlocks belongs to its owner, which serialises the calls:
// TLog under its lock, a TLogFileReader by being used by one thread at a
// time. It holds no file; each call names the open file it reads.
#include <cstdint>
#include <vector>

#include "model/LogRec.h"

namespace kairon {

class TPosixFile;

inline constexpr int kLogHeaderSize = 4;

// Where record Index begins in the file.
inline int64_t LogRecordOffset(int64_t index) { return kLogHeaderSize + kLogRecordSize * index; }
// The whole records in a log file of FileSize bytes; a partial record at
// the end is none.
int LogRecordsInFile(int64_t fileSize);

class TLogBlocks {
public:
    // The 32 stored bytes of record Index, read from File with the block
    // around it unless the block holds them; valid until the next call. ELog
    // "Index out of bounds" when the file holds no whole record Index.
    const char* Record(const TPosixFile& file, int index) {
        if (index < first_ || index >= first_ + count_) ReadBlock(file, index);
        return block_.data() + size_t{kLogRecordSize} * static_cast<size_t>(index - first_);
    }
    // The file was written: nothing of the block is read again.
    void Forget() { count_ = 0; }
    // The file was measured to hold Count records: the block's records past
    // them are gone, whatever the block holds.
    void KeepBelow(int count);

private:
    void ReadBlock(const TPosixFile& file, int index);

    std::vector<char> block_;
    int first_ = 0;
    int count_ = 0;
};

}  // namespace kairon

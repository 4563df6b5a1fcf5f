/*
 * Serves log records from a file handle of its own, counting whole records from the file's current
 * size.
 */
#include "model/LogFileReader.h"

#include <algorithm>

#include "base/PosixFile.h"

namespace kairon {

TLogFileReader::TLogFileReader(const QString& fileName)
    : file_(std::make_unique<TPosixFile>(fileName, TPosixFile::Mode::Read)),
      made_(WholeRecords()) {}

TLogFileReader::~TLogFileReader() = default;

// The minimum means a cut file lowers the count, while appended records never raise it.
int TLogFileReader::Count() const { return std::min(WholeRecords(), made_); }

int TLogFileReader::WholeRecords() const { return LogRecordsInFile(file_->Size()); }

TLogRec TLogFileReader::ReadAsStored(int index) const {
    TLogRec rec;
    rec.SetStoredBytes(blocks_.Record(*file_, index));
    return rec;
}

}  // namespace kairon

#pragma once
// The records of a log file read through a handle of its own: it needs
// neither the TLog open on the file nor the project tree, so a background
// walk that holds one can go on after both are gone, and nobody has to wait
// for it. The handle is opened when the reader is made and follows that
// file, even when another one takes its name later.
//
// Threads. One thread at a time; a reader may be made on one thread and
// handed to another (the quick-info worker's is made on the interface thread
// and read on the worker's alone). Its handle and its block of records read
// ahead are its own, shared with no TLog.
#include <QString>

#include <memory>

#include "model/LogBlocks.h"
#include "model/LogRecords.h"

namespace kairon {

class TPosixFile;

class TLogFileReader final : public ILogRecords {
public:
    // The log file FileName (TLog::FileName). EFOpenError when it can't be
    // opened for reading.
    explicit TLogFileReader(const QString& fileName);
    ~TLogFileReader() override;
    TLogFileReader(const TLogFileReader&) = delete;
    TLogFileReader& operator=(const TLogFileReader&) = delete;

    // The records the file held when the reader was made, or fewer when it
    // was cut since: records appended later may name entries that a walk's
    // snapshot of the tree, taken with the reader, does not know.
    int Count() const override;
    // Read from a block of records read ahead (model/LogBlocks.h). The
    // record has no project: its GUID is as stored.
    TLogRec ReadAsStored(int index) const override;

private:
    int WholeRecords() const;

    std::unique_ptr<TPosixFile> file_;
    int made_ = 0;  // WholeRecords when the reader was made
    mutable TLogBlocks blocks_;
};

}  // namespace kairon

#pragma once
// The activity log of a project: a 4-byte header tag followed by fixed
// 32-byte records (model/LogRec.h), appended in time order by the tracking
// engine and read back by the viewer, the statistics, the reports and the
// export.
//
// Files. The log file is kept open for reading for the whole life of the
// object; every write opens and closes its own handle, so a record is in the
// file as soon as Append returns. A file that does not start with the tag is
// taken for a log of the older 52-byte layout and converted when the log is
// opened. A file of 4 bytes or more is kept aside first, under
// "<log>.preconvert" (or "<log>.preconvert1", ... when taken), and the user
// is told where; an empty file or one of 1 to 3 bytes holds nothing worth
// keeping and is converted silently. The converted log is written completely
// to "<log>.new", synced, and renamed over the log in one step, so a crash
// leaves either the old or the new file whole.
//
// Threads. The interface thread and the activity thread use the log. One
// lock per log guards every file access, the read handle and its block of
// records read ahead (scans take it per block of records); AppendRefused and
// LastIndex are atomic. The quick-info worker never calls the log: it reads
// the file through a handle and a block of its own (model/LogFileReader.h),
// which the worker's thread alone uses, so nothing of this object is shared
// with it.
// Read returns a copy, so no caller holds data that another thread
// overwrites. Reading a record looks its GUID up in the project tree, so a
// thread other than the interface thread holds the project's TrackingLock()
// around its calls, as the tree's contract asks (Project.h). Lock order:
// the tracking lock is always taken BEFORE the log lock, never the reverse;
// the log never takes the tracking lock while it holds its own.
//
// Reads. Read takes its record from a block of records read ahead
// (model/LogBlocks.h), which this object drops whenever it writes the file.
// This relies on the program writing a log only through the one TLog
// open on it. A log another program shortened reads only up to the end that
// the last block read or the last Count measured: Count always measures the
// file and drops what the block holds past its end, so a reader that must
// see such a cut (the log viewer, at each paint) calls Count.
//
// Append refusal. An append whose end lies before the start of the last
// record is refused (nothing written, AppendRefused set). This also happens
// for a while after the local clock steps back (end of daylight saving
// time, a clock correction): those records are lost from the log, while
// their seconds stay in the entry's live counter.
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "base/DateTime.h"
#include "model/LogBlocks.h"
#include "model/LogRec.h"

namespace kairon {

class TCommentElement;
class TPosixFile;
class TPrjElement;
class TProject;

// First four bytes of a log file, read as a little-endian uint32.
inline constexpr uint32_t kLogHeaderTag = 0xAAAAAAAB;
// Longest plausible record: two days.
inline constexpr int32_t kMaxRecordSeconds = 172800;

class TLog {
public:
    // Opens (creating or converting when needed) the log named by
    // LogFileName(FileName). Raises the file errors of model/FileErrors.h when
    // the file can't be created, opened or given its name; no log is made.
    TLog(const QString& fileName, TProject& project);
    ~TLog();
    TLog(const TLog&) = delete;
    TLog& operator=(const TLog&) = delete;

    // FileName itself when it ends in ".log" or ".~lg" (with case), else
    // FileName + ".log".
    static QString LogFileName(const QString& fileName);

    const QString& FileName() const { return fileName_; }
    TProject& Project() const { return project_; }
    uint32_t HeaderTag() const { return headerTag_; }
    // True while the last append was refused.
    bool AppendRefused() const { return appendRefused_.load(); }
    // Where the last period sum stopped; 0 after creation.
    int LastIndex() const { return lastIndex_.load(); }

    // The whole records in the file, measured at each call; records past
    // them are no longer read from the block read ahead.
    int Count() const;
    // A copy of record Index; ELog "Index out of bounds" when the file holds
    // no whole record Index.
    TLogRec Read(int index) const;
    // Record Index as stored: one whose entry is gone keeps its start time
    // and GUID, where Read clears it. ELog as Read.
    TLogRec ReadAsStored(int index) const;
    // Overwrites record Index with Rec's 32 bytes; ELog as Read.
    void Rewrite(int index, const TLogRec& rec);
    // Writes Rec after the last whole record (over a partial tail) unless the
    // last record starts later than Rec ends, compared in whole milliseconds;
    // a last record that reads as empty never refuses. Sets AppendRefused.
    void Append(const TLogRec& rec);
    // Cuts the file back to its header; LastIndex becomes 0.
    void Truncate();
    // A record no clock could have written: its start lies after Now or is
    // not a finite number, or its Duration is negative or above two days.
    static bool IsBadRecord(const TLogRec& rec, TDateTime now);
    // Empties, in place, every record IsBadRecord finds at the current time
    // and returns how many. A repair under a wrong clock empties good
    // records, so before the first one is emptied the whole log is copied
    // beside it as RepairCopyName() (replacing an older copy in one step);
    // when that copy fails, the errors of base/FileCopy.h's
    // CopyFileKeepingTime are raised and no record is touched. The totals of
    // the entries whose records were emptied count the log again
    // (TProject::RecountFrom). Interface thread only.
    int DeleteBadRecords();
    // "<log>.~rp".
    QString RepairCopyName() const { return fileName_ + QStringLiteral(".~rp"); }
    // Gives every record of Source the GUID of Target, then deletes Source
    // with its descendants from the project. The totals of both, and of the
    // entries above them, count the log again (TProject::RecountFrom), even
    // when a failure stops the move part-way. Interface thread only, without
    // the tracking lock held (deleting takes it); a busy entry stops the
    // delete with EPrjElementError after the records were moved.
    void MoveRecordsAndDelete(TPrjElement* source, TPrjElement* target);
    // The to-do task of the record's project that was running when the
    // record began (searched from the last task), or nullptr.
    TCommentElement* FindTaskFor(const TLogRec& rec) const;
    // The ActionItem of FindTaskFor's task; empty when there is none.
    QString GetTaskActionItem(const TLogRec& rec) const;
    // Seconds of the records inside [PeriodStart, PeriodEnd], scanning back
    // from LastIndex (from the last record unless Continue) and stopping at
    // the first record with 0 < StartTime <= PeriodStart, which becomes
    // LastIndex; a continued scan reads that record again.
    int64_t SecondsInPeriod(bool continueScan, TDateTime periodStart, TDateTime periodEnd);

private:
    // Visit(index, record) for the records from Last down to 0, read in
    // blocks; stops when Visit returns false.
    template <typename Visit>
    void ScanBack(int last, Visit&& visit) const;
    void OpenOrConvert();
    void ConvertOldLog(int64_t oldSize);
    // A current log whose header tag was damaged: the tag is written again
    // and every record kept.
    void RestoreHeader(int64_t size);
    QString KeepAside() const;
    void KeepRepairCopy() const;
    // Whole records First .. First + Count - 1, without the entry check, into
    // Buffer; ELog "Index out of bounds" when any of them is not whole.
    void ReadRaw(int first, int count, char* buffer) const;

    const QString fileName_;
    TProject& project_;
    uint32_t headerTag_ = 0;
    std::atomic<bool> appendRefused_{false};
    std::atomic<int> lastIndex_{0};
    mutable std::mutex mutex_;  // every access to the file and the read-ahead block
    std::unique_ptr<TPosixFile> readFile_;
    mutable TLogBlocks readAhead_;
};

}  // namespace kairon

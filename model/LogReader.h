#pragma once
// The log cursor that automation clients walk the open project's log with:
// one position shared by every client, records and their to-do tasks in the
// shape the clients receive. Every call reads the log that is open at the
// time of the call. Interface thread only.
#include <QString>

#include <cstdint>
#include <stdexcept>

#include "base/DateTime.h"

namespace kairon {

class ILogSource;
class TLog;

// One log record as clients see it.
struct rLogRec {
    int32_t Index = 0;
    TDateTime StartTime = 0;
    int32_t Duration = 0;     // active seconds; -1 when the record's entry was deleted
    QString Project;          // display name of the entry's project (the entry itself when it is one)
    QString Description;      // display name of the entry
    QString FullName;         // library path of the entry's element, parts separated by "\"
    QString WorkspaceName;
};

// The to-do task that was running when a record began.
struct rTodoTask {
    QString Category;
    QString ActionItem;
    int32_t TaskType = -1;    // -1: no task
    int32_t Priority = 0;     // as stored, 0..4
    QString Description;
    TDateTime Started = 0;
    TDateTime Finished = 0;
    int32_t Success = 0;      // 1 when finished successfully
};

// Raised when a call finds no open project.
class ENoOpenProject : public std::runtime_error {
public:
    ENoOpenProject() : std::runtime_error("No project is open.") {}
};

class TLogReader {
public:
    // Source must outlive the reader.
    explicit TLogReader(const ILogSource& source) : source_(source) {}

    int32_t Index() const { return index_; }
    // Sets the position without a range check.
    void Seek(int32_t index) {
        index_ = index;
        positioned_ = true;
    }
    // The records in the open log.
    int32_t Count() const;
    // The record at the position; a zero record before the first Seek or
    // SeekDate. Raises ELog "Index out of bounds" below 0 or at or beyond
    // Count, so a walk by "Seek(Index + 1)" always reaches its end. A record
    // whose entry was deleted keeps its Index and StartTime, Duration -1.
    rLogRec CurRecord() const;
    // The task of the record at the position (TaskType -1 when none, or
    // before the first Seek); fails as CurRecord.
    rTodoTask CurRecordToDo() const;
    // Moves the position to the record after the last one that has an entry
    // and began at or before Date (0 when there is none; Count when the
    // last record qualifies, so a walk from there reads nothing old). The
    // search probes every 500th record from the end and scans down from the
    // probe above the first hit.
    void SeekDate(TDateTime date);

private:
    TLog& OpenLog() const;

    const ILogSource& source_;
    int32_t index_ = -1;
    bool positioned_ = false;
};

}  // namespace kairon

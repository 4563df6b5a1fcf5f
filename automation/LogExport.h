#pragma once
// The incremental export of the open project's log and to-do tasks into an
// SQLite database file. The database remembers the last exported record;
// each run appends only the records after it, inserts or updates every task
// by its key, and refuses a database that no longer fits the log. A run is
// one transaction: when it fails, the file is left as it was (a file the run
// created is removed again). One export runs at a time in the program.
#include <QString>

#include <cstdint>
#include <functional>

#include "automation/ExportFileName.h"
#include "base/DateTime.h"

namespace kairon {

class ILogSource;
class TCommentElement;
class TLog;
class TLogRec;
class TSqliteDatabase;
class TSqliteTable;

// Min, Max, Position, Caption (empty: keep the shown caption).
using TExportProgress = std::function<void(int, int, int, const QString&)>;

struct TExportResult {
    // -1 when the export was done, 0 when nothing could be exported.
    int32_t Converted = 0;
    // Log records whose row could not be written: skipped, not retried.
    int SkippedRows = 0;
    // Why nothing was exported; empty after success.
    QString Error;
};

// The key of a task in tbTodo: the first 32 bits of its GUID, signed.
int32_t TodoKey(const TCommentElement& task);
// A date as stored in the database: "yyyy-MM-dd hh:mm:ss" in local time.
QString DatabaseDateText(TDateTime value);

class TLogExport {
public:
    explicit TLogExport(const ILogSource& source, TExportProgress progress = {});

    // Exports into ExportDatabaseFileName(Name).
    TExportResult ConvertToMDB(const QString& name);

private:
    void Report(int max, int position, const QString& caption = {}) const;
    void CreateTables(TSqliteDatabase& db) const;
    bool CheckContinuity(TLog& log, TSqliteTable& internal) const;
    void ExportTodo(TLog& log, TSqliteDatabase& db) const;
    void WriteTodoRow(TLog& log, TSqliteTable& todo, const TCommentElement& task) const;
    int ExportLog(TLog& log, TSqliteDatabase& db, TSqliteTable& internal) const;
    void WriteLogRow(TLog& log, TSqliteTable& table, const TLogRec& rec) const;

    const ILogSource& source_;
    TExportProgress progress_;
};

}  // namespace kairon

/*
 * Exports the open log and its to-do tasks into an SQLite file in one transaction. ConvertToMDB
 * holds the session guard, opens the file, creates missing tables and checks the remembered
 * position in tbInternal against the log. It then writes every task, then the log records after
 * that position, and stores the new position. Any failure rolls the transaction back and removes a
 * file this run created. The progress callback is called between steps and may run other code,
 * even another export attempt.
 */
#include "automation/LogExport.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>

#include "automation/ExportSchema.h"
#include "automation/ExportSession.h"
#include "automation/SqliteDatabase.h"
#include "automation/SqliteError.h"
#include "automation/SqliteTable.h"
#include "base/Clock.h"
#include "model/Element.h"
#include "model/Log.h"
#include "model/LogSource.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "model/Tasks.h"

namespace kairon {

namespace {

// Kept in tbInternal: the index (not a count) of the last exported record, that record's start
// stamp, and the time of the last run.
const QString kLastItemsCount = QStringLiteral("LastLogItemsCount");
const QString kLastItemDate = QStringLiteral("LastLogItemDate");
const QString kBuildDate = QStringLiteral("BuildDate");
// Progress goes out at every 50th index counted from 0, not from where the run began.
constexpr int kProgressStep = 50;

// Thrown when the database no longer fits the log.
struct TRefused {};

QVariant GetVar(TSqliteTable& internal, const QString& name) {
    if (!internal.Locate("variable", name)) return {};
    return internal.GetField("value");
}

void SetVar(TSqliteTable& internal, const QString& name, const QString& value) {
    if (internal.Locate("variable", name)) {
        internal.Edit();
    } else {
        internal.Insert();
        internal.SetField("variable", name);
    }
    internal.SetField("value", value);
    internal.Post();
}

// A stored variable as a whole number; nullopt when missing, and a missing
// value (an invalid optional inside) when present but not a number.
std::optional<std::optional<qlonglong>> NumberVar(TSqliteTable& internal, const QString& name) {
    const QVariant value = GetVar(internal, name);
    if (!value.isValid()) return std::nullopt;
    bool ok = false;
    // Surrounding spaces are ignored: " 14 " gives 14, while "x3" gives the empty inner optional.
    const qlonglong number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(number) : std::optional<qlonglong>();
}

// Truncates the day count times 10000: 45292.25 gives 452922500, and two starts within 1/10000 of
// a day give the same stamp.
qlonglong DateStamp(TDateTime start) { return static_cast<qlonglong>(std::trunc(start * 10000)); }

QString BuildDateText(TDateTime now) {
    return ToQDate(now).toString("MM.dd.yyyy") + ' ' + ToQTime(now).toString("HH:mm:ss");
}

}  // namespace

// Tasks whose keys match share one tbTodo row, and the later write overwrites the earlier.
int32_t TodoKey(const TCommentElement& task) { return static_cast<int32_t>(task.GUID.data1); }

QString DatabaseDateText(TDateTime value) {
    const QDate date = ToQDate(value);
    const QTime time = ToQTime(value);
    char text[32];
    // Each part is zero-padded, so month 1 and day 5 give "01" and "05".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(),
                  date.day(), time.hour(), time.minute(), time.second());
    return QString::fromLatin1(text);
}

TLogExport::TLogExport(const ILogSource& source, TExportProgress progress)
    : source_(source), progress_(std::move(progress)) {}

void TLogExport::Report(int max, int position, const QString& caption) const {
    if (progress_) progress_(0, max, position, caption);
}

TExportResult TLogExport::ConvertToMDB(const QString& name) {
    TExportResult result;
    const TExportSession session;
    if (!session.Acquired()) {
        result.Error = kSecondExportSessionText;
        return result;
    }
    Report(0, 0, "Exporting...");
    const QString fileName = ExportDatabaseFileName(name);
    // Taken before opening, because on failure only a file that did not exist before this run is
    // removed.
    const bool created = !QFileInfo::exists(fileName);
    std::unique_ptr<TSqliteDatabase> db;
    try {
        db = std::make_unique<TSqliteDatabase>(fileName);
    } catch (const ESqliteError& e) {
        result.Error = QString("Unable to open connection with the SQLite database %1:\n%2")
                           .arg(fileName, QString::fromStdString(e.what()));
        return result;
    }
    try {
        TLog* log = source_.CurrentLog();
        // Thrown after the database is open, so the cleanup below removes the file if this run
        // created it.
        if (log == nullptr) throw std::runtime_error("No project is open.");
        db->Begin();
        CreateTables(*db);
        TSqliteTable internal(*db, kInternalTableName);
        // Checked before anything is written, so a refused database keeps its contents after the
        // rollback.
        if (!CheckContinuity(*log, internal)) throw TRefused();
        SetVar(internal, kBuildDate, BuildDateText(Now()));
        ExportTodo(*log, *db);
        result.SkippedRows = ExportLog(*log, *db, internal);
        Report(0, 0, "Finishing...");
        db->Commit();
        result.Converted = -1;
        return result;
    } catch (const TRefused&) {
        result.Error = QString("Unable to update %1 database.\nPlease specify another name.")
                           .arg(QFileInfo(name).fileName());
    } catch (const std::exception& e) {
        result.Error = QString::fromStdString(e.what());
    }
    Report(0, 0, "Finishing...");
    try {
        // A rollback error is ignored so that the error already in the result is the one reported.
        db->Rollback();
    } catch (const ESqliteError&) {
        // The file stays as it was before the run either way.
    }
    db.reset();
    if (created) QFile::remove(fileName);
    return result;
}

void TLogExport::CreateTables(TSqliteDatabase& db) const {
    Report(3, 0, "Creating tables...");
    int done = 0;
    for (const TTableDef& table : ExportTables()) {
        if (!db.TableExists(table.Name)) db.Execute(table.CreateSql());
        Report(3, ++done);
    }
}

bool TLogExport::CheckContinuity(TLog& log, TSqliteTable& internal) const {
    const auto last = NumberVar(internal, kLastItemsCount);
    if (!last) return true;  // a new database
    // A remembered position that is not a number cannot be continued.
    if (!*last) return false;
    const auto stamp = NumberVar(internal, kLastItemDate);
    // Without a usable stamp the position cannot be compared, so the run goes on from it.
    if (!stamp || !*stamp) return true;
    const qlonglong index = **last;
    // The log is shorter than the remembered index: with 5 records, a remembered 9 exceeds 4 and
    // is refused.
    if (index > log.Count() - 1) return false;
    if (index < 0) return true;
    const TLogRec rec = log.Read(static_cast<int>(index));
    if (rec.GetElement() == nullptr) return true;
    // The record at the remembered index must still start at the remembered stamp; a log rewritten
    // from the start fails here.
    return DateStamp(rec.StartTime) == **stamp;
}

void TLogExport::ExportTodo(TLog& log, TSqliteDatabase& db) const {
    const TProject& project = log.Project();
    const int last = project.Count() - 1;
    Report(last, 0, "Exporting data to TODO table...");
    TSqliteTable todo(db, kTodoTableName);
    for (int i = 0; i < project.Count(); ++i) {
        if (i % kProgressStep == 0) Report(last, i);
        const TCommentList& tasks = project.Items(i)->Tasks;
        for (int t = 0; t < tasks.Count(); ++t) WriteTodoRow(log, todo, *tasks.Items(t));
    }
    Report(last, last);
}

void TLogExport::WriteTodoRow(TLog& log, TSqliteTable& todo, const TCommentElement& task) const {
    const int32_t key = TodoKey(task);
    if (todo.Locate("id_todo", key)) {
        todo.Edit();
    } else {
        todo.Insert();
    }
    // A zero date is not written, so an updated row keeps its stored date and a new row leaves it
    // NULL.
    if (task.Started != 0) todo.SetField("Started", DatabaseDateText(task.Started));
    if (task.Finished != 0) todo.SetField("Finished", DatabaseDateText(task.Finished));
    todo.SetField("Category", task.Category);
    todo.SetField("ActionItem", task.ActionItem);
    todo.SetField("Type", static_cast<int>(task.TaskType));
    todo.SetField("Priority", task.Priority);
    todo.SetField("Success", task.Success);
    todo.SetField("Description", task.Description);
    todo.SetField("id_todo", key);
    // Set only when a holder is found; otherwise an updated row keeps its old ParentProject.
    if (const TPrjElement* holder = log.Project().FindElementByTask(&task))
        todo.SetField("ParentProject", holder->GetShowAs());
    todo.Post();
}

int TLogExport::ExportLog(TLog& log, TSqliteDatabase& db, TSqliteTable& internal) const {
    Report(0, 0, "Exporting data to LOG table...");
    const auto remembered = NumberVar(internal, kLastItemsCount);
    const int first =
        remembered && *remembered ? std::max(0, static_cast<int>(**remembered) + 1) : 0;
    int last = first - 1;
    const int n = log.Count();
    Report(n - 1, 0);
    int skipped = 0;
    {
        TSqliteTable table(db, kLogTableName);
        for (int i = first; i < n; ++i) {
            if (i % kProgressStep == 0) Report(n - 1, i);
            const TLogRec rec = log.Read(i);
            // Records without an entry are neither written nor counted in the remembered index.
            if (rec.GetElement() == nullptr) continue;
            try {
                WriteLogRow(log, table, rec);
            } catch (const ESqliteError&) {
                table.Cancel();
                // An error that ended the transaction ends the export.
                if (!db.InTransaction()) throw;
                // A skipped row still moves the remembered index below, so later runs never retry
                // it.
                ++skipped;
            }
            last = i;
        }
    }
    // last stays -1 only when a run from index 0 wrote no record with an entry, and then nothing
    // is remembered. When no new record was written, the same index is written again with that
    // record's stamp.
    if (last != -1 && last < n) {
        SetVar(internal, kLastItemsCount, QString::number(last));
        SetVar(internal, kLastItemDate, QString::number(DateStamp(log.Read(last).StartTime)));
    }
    Report(n - 1, n - 1);
    return skipped;
}

void TLogExport::WriteLogRow(TLog& log, TSqliteTable& table, const TLogRec& rec) const {
    const TPrjElement* entry = rec.GetElement();
    table.Insert();
    if (rec.StartTime != 0) table.SetField("StartTime", DatabaseDateText(rec.StartTime));
    table.SetField("Duration", rec.Duration);
    if (const TPrjElement* project = entry->GetProject())
        table.SetField("Project", project->GetShowAs());
    table.SetField("Application", entry->Element ? entry->Element->GetName() : QString());
    table.SetField("ShowAs", entry->GetShowAs());
    table.SetField("Workspace", entry->WorkspaceName);
    if (const TCommentElement* task = log.FindTaskFor(rec)) table.SetField("TodoTask", TodoKey(*task));
    table.Post();
}

}  // namespace kairon

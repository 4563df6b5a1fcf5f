#include "tracking/LogPurge.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <exception>
#include <memory>

#include "base/Clock.h"
#include "base/PosixFile.h"
#include "model/Log.h"
#include "model/Project.h"

namespace kairon {

namespace {

// Records of the old log looked at, back from its end, for the reference date.
constexpr int kReferenceDepth = 50;

QString LogName(const QString& path) { return path + QStringLiteral(".log"); }
QString OldLogName(const QString& path) { return path + QStringLiteral(".~lg"); }
QString NewLogName(const QString& path) { return path + QStringLiteral(".new.log"); }

TDateTime ReferenceDate(const TLog& log) {
    for (int i = log.Count() - kReferenceDepth; i >= 0; --i) {
        const TDateTime start = log.Read(i).StartTime;
        if (start != 0) return start;
    }
    return Now();
}

void WriteKeptRecords(const QString& path, TProject& project, int32_t maxLogSize) {
    const TLog current(LogName(path), project);
    {
        // The header alone; the log then takes the records.
        TPosixFile header(NewLogName(path), TPosixFile::Mode::Replace);
        const char tag[kLogHeaderSize] = {'\xAB', '\xAA', '\xAA', '\xAA'};
        header.WriteAt(0, tag, kLogHeaderSize);
    }
    TLog kept(NewLogName(path), project);
    const TDateTime earliest = ReferenceDate(current) - RetentionDays(maxLogSize);
    for (int i = 0, n = current.Count(); i < n; ++i) {
        const TLogRec rec = current.Read(i);
        if (rec.StartTime != 0 && rec.StartTime >= earliest) kept.Append(rec);
    }
    TPosixFile(NewLogName(path), TPosixFile::Mode::ReadWrite).Sync();
}

}  // namespace

int RetentionDays(int32_t maxLogSize) {
    switch (maxLogSize) {
        case 1: return 7;
        case 2: return 31;
        case 3: return 93;
        case 4: return 186;
        case 5: return 372;
        default: return 3720;
    }
}

void PurgeLogFile(const QString& path, TProject& project, int32_t maxLogSize) {
    if (maxLogSize <= 0) return;
    // A purge that fails before the log is renamed leaves no new log behind.
    auto removeNewLog = qScopeGuard([&] { QFile::remove(NewLogName(path)); });
    WriteKeptRecords(path, project, maxLogSize);
    try {
        ReplaceFile(LogName(path), OldLogName(path));
    } catch (const std::exception&) {
        throw std::runtime_error("Unable to rename current log file");
    }
    removeNewLog.dismiss();
    try {
        ReplaceFile(NewLogName(path), LogName(path));
    } catch (...) {
        // Back to the log as it was. No guard here: putting it back can
        // fail too, and that failure must reach the caller.
        ReplaceFile(OldLogName(path), LogName(path));
        QFile::remove(NewLogName(path));
        throw;
    }
}

void RestoreInterruptedPurge(const QString& path) {
    if (!QFileInfo::exists(LogName(path)) && QFileInfo::exists(OldLogName(path)))
        ReplaceFile(OldLogName(path), LogName(path));
    QFile::remove(NewLogName(path));
}

void ResetLogPositions(TProject& project) {
    for (int i = 0; i < project.Count(); ++i) project.Items(i)->Statistics.LastLogIndex = 0;
}

}  // namespace kairon

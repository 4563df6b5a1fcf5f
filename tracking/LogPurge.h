#pragma once
// Removing old records from a project's activity log.
//
// The kept records are appended to a new log, Path + ".log.new", which is
// synced; then the log becomes the old log (Path + ".~lg", replacing the
// one of the purge before) and the new log becomes the log, each by one
// atomic rename. A crash at any point leaves a whole log: before the first
// rename the log is untouched, and between the two renames the log is
// missing while ".~lg" holds it whole, which RestoreInterruptedPurge puts
// back.
#include <QString>

#include <cstdint>

#include "base/DateTime.h"

namespace kairon {

class TProject;

// Days kept for the retention code MaxLogSize: 1 -> 7, 2 -> 31, 3 -> 93,
// 4 -> 186, 5 -> 372, any other code above 0 -> 3720.
int RetentionDays(int32_t maxLogSize);

// Keeps the records of Path's log whose start is not 0 and not earlier
// than the reference date less the retention days; the reference date is
// the start of the first record, from the 50th from the end down to the
// first, that reads as not empty (else now). Records are read with
// Project's entries, so records of deleted entries are dropped, and
// appended one by one, so records the log refuses are dropped too. Nothing
// is done when MaxLogSize is 0 or less. On failure the log is as it was
// and the error is raised; "Unable to rename current log file" when the log
// can't be moved aside.
void PurgeLogFile(const QString& path, TProject& project, int32_t maxLogSize);

// Completes the state that a purge cut short left behind: a missing log is
// restored from ".~lg", and a leftover new log is deleted.
void RestoreInterruptedPurge(const QString& path);

// Every entry's statistics count the log again from its start (a purge
// renumbers the records).
void ResetLogPositions(TProject& project);

}  // namespace kairon

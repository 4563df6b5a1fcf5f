#pragma once
// The records of the activity log that could not be written during this run,
// over every project it opened. The user hears of the first failure of each
// project's tracking at once (WorkerFaultReport.h); the orderly end tells
// how many were lost, and ends with the exit code of a failed save. Called
// from the interface thread and the activity thread.
#include <QString>

namespace kairon {

// Counts a record that could not be written; Reason is the first failure's
// text kept for the end.
void NoteLostRecord(const QString& reason);
// Raises std::runtime_error naming how many were lost and the first
// failure, when a record was lost since the last call, which forgets them.
void ThrowIfRecordsWereLost();

}  // namespace kairon

/*
 * Serves the automation log cursor: each call fetches the currently open log from the source, so
 * the shared position outlives a change of log, and converts records and their tasks to the client
 * structs.
 */
#include "model/LogReader.h"

#include <algorithm>

#include "model/Element.h"
#include "model/Log.h"
#include "model/LogSource.h"
#include "model/PrjElement.h"

namespace kairon {

namespace {

constexpr int kSeekDateProbeStep = 500;

}  // namespace

TLog& TLogReader::OpenLog() const {
    TLog* log = source_.CurrentLog();
    if (log == nullptr) throw ENoOpenProject();
    return *log;
}

int32_t TLogReader::Count() const { return OpenLog().Count(); }

rLogRec TLogReader::CurRecord() const {
    rLogRec result;
    if (!positioned_) return result;
    const TLogRec rec = OpenLog().ReadAsStored(index_);
    result.Index = index_;
    result.StartTime = rec.StartTime;
    const TPrjElement* entry = rec.GetElement();
    if (entry == nullptr) {
        result.Duration = -1;
        return result;
    }
    result.Duration = rec.Duration;
    if (const TPrjElement* project = rec.GetProject()) result.Project = project->GetShowAs();
    result.Description = entry->GetShowAs();
    if (entry->Element != nullptr) result.FullName = entry->Element->Path;
    result.WorkspaceName = entry->WorkspaceName;
    return result;
}

rTodoTask TLogReader::CurRecordToDo() const {
    rTodoTask result;
    if (!positioned_) return result;
    TLog& log = OpenLog();
    const TLogRec rec = log.Read(index_);
    const TCommentElement* task = log.FindTaskFor(rec);
    if (task == nullptr) return result;
    result.Category = task->Category;
    result.ActionItem = task->ActionItem;
    result.TaskType = task->TaskType;
    result.Priority = task->Priority;
    result.Description = task->Description;
    result.Started = task->Started;
    result.Finished = task->Finished;
    result.Success = task->Success ? 1 : 0;
    return result;
}

void TLogReader::SeekDate(TDateTime date) {
    TLog& log = OpenLog();
    const int count = log.Count();
    const auto qualifies = [&](int index) {
        const TLogRec rec = log.Read(index);
        return rec.GetElement() != nullptr && rec.StartTime <= date;
    };
    int scanStart = 0;
    // Probes count-1, count-501, ... down to 0; at the first qualifying probe the scan starts one
    // step above it. Example: 1200 records, date 700.5 days in: 1199 fails, 699 qualifies, so the
    // scan starts at 1199. If no probe qualifies, scanStart ends at the lowest probe.
    if (count > 0) {
        int probe = count - 1;
        scanStart = probe;
        for (; probe >= 0; probe -= kSeekDateProbeStep) {
            if (qualifies(probe)) {
                scanStart = probe + kSeekDateProbeStep;
                break;
            }
            scanStart = probe;
        }
    }
    // Brings a start one step above the top probe back into the log; an empty log gives -1,
    // skipping the scan and leaving the position at 0.
    scanStart = std::min(scanStart, count - 1);
    positioned_ = true;
    for (int i = scanStart; i >= 0; --i) {
        if (qualifies(i)) {
            index_ = i + 1;
            return;
        }
    }
    index_ = 0;
}

}  // namespace kairon

/*
 * Builds, per project, the ordered entry lists behind the activity and to-do report. UnionOf finds
 * or creates a project's TUnion; unionIndex_ maps the project pointer to the entry's index in
 * Unions rather than to a pointer, since later pushes into the vector may move its elements. The
 * chronicle path calls AddRecord for each log record and then SetPercents once, because percents
 * need each project's fullest entry. The task views call AddTask, which goes through AddProject;
 * SortByPriority reorders entries afterwards. All of these paths write into the one set of lists.
 */
#include "reports/ActivityLists.h"

#include <algorithm>

#include "model/PrjElement.h"
#include "model/Tasks.h"
#include "reports/ReportTexts.h"
#include "reports/RowPercents.h"

namespace kairon {

namespace {

// The same task, or one with the same action, category and description.
bool SameTask(const TCommentElement* a, const TCommentElement& b) {
    // An entry without a task never matches, so a task never joins the initial or a task-less
    // entry here.
    if (!a) return false;
    // Matching by texts lets two distinct task objects with equal action, category and description
    // share one entry.
    return a == &b || (a->ActionItem == b.ActionItem && a->Category == b.Category && a->Description == b.Description);
}

bool BelongsTo(const TCommentElement& task, TTaskView view) {
    switch (view) {
        case TTaskView::WhatsNew:
            return IsFinishedPublic(task) && task.Success;
        case TTaskView::ToDo:
            return !task.IsFinished();
    }
    // Reached only for a value outside the enumerators listed above.
    return false;
}

bool HasOpenTask(const TPrjElement& project) {
    // A project counts as open if any one of its tasks is not finished; with no tasks at all it is
    // not.
    for (int i = 0; i < project.Tasks.Count(); ++i)
        if (!project.Tasks.Items(i)->IsFinished()) return true;
    return false;
}

}  // namespace

bool IsFinishedPublic(const TCommentElement& task) { return task.TaskType == kTaskTypePublic && task.IsFinished(); }

// The returned reference lives in a vector, so a later push into Unions can leave it dangling;
// callers use it before the next UnionOf.
TUnion& TActivityLists::UnionOf(const TPrjElement& project) {
    const auto found = unionIndex_.find(&project);
    if (found != unionIndex_.end()) return Unions->Items[static_cast<size_t>(found->second)];
    TUnion entry;
    entry.Name = project.GetShowAs();
    entry.Project = &project;
    // The initial entry spans no time at the report start, has no task and keeps the default
    // kNoTaskText comment.
    TWork initial;
    initial.Start = reportStart_;
    initial.Finish = reportStart_;
    entry.Works->Items.push_back(initial);
    // Count() is read before the push_back, so it is the index the new entry will have.
    unionIndex_.emplace(&project, Unions->Count());
    Unions->Items.push_back(std::move(entry));
    return Unions->Items.back();
}

void TActivityLists::AddRecord(const TActivityRecord& record) {
    // Total and the project's total count every record, including short task-less ones that are
    // dropped from the runs below.
    Total += record.Duration;
    TUnion& entry = UnionOf(*record.Project);
    entry.Total += record.Duration;
    std::vector<TWork>& works = entry.Works->Items;
    // The initial entry has no task, so task-less records before any task keep pouring into it.
    const TCommentElement* running = works.empty() ? nullptr : works.back().Task;
    if (record.Task != running) {
        // Example: A for 60 s, then task-less for 20 s, then A for 60 s gives one A run of 120 s
        // while the totals reach 140; 30 s or more would open a task-less run.
        if (!record.Task && record.Duration < kShortestTasklessRun) return;
        // The previous run ends where the new record begins.
        if (!works.empty()) works.back().Finish = record.StartTime;
        TWork run;
        run.Start = record.StartTime;
        run.Finish = record.StartTime;
        run.Task = record.Task;
        if (record.Task) run.Comment = record.Task->ActionItem;
        works.push_back(std::move(run));
    }
    TWork& run = works.back();
    run.Seconds += record.Duration;
    // Finish is the record's end; SecondsToDays turns seconds into a TDateTime offset. A 120 s
    // record at 9:30 ends the run at 9:32.
    run.Finish = record.StartTime + SecondsToDays(record.Duration);
}

void TActivityLists::SetPercents() {
    for (TUnion& entry : Unions->Items) {
        int64_t fullest = 0;
        // fullest starts at 0, so negative durations never raise it.
        for (const TWork& work : entry.Works->Items) fullest = std::max(fullest, work.Seconds);
        for (TWork& work : entry.Works->Items) {
            // A negative share, as from a negative duration, is clamped to 0. Example: 30 s
            // against a fullest of 120 s gives 25.
            work.Percent = std::max(0, SharePercent(work.Seconds, fullest));
        }
    }
}

void TActivityLists::AddProject(const TPrjElement& project, TTaskView view) {
    // A project that already has a list, from the chronicle or an earlier task, is left as it is,
    // so its initial entry's comment is not replaced.
    if (unionIndex_.contains(&project)) return;
    TUnion& entry = UnionOf(project);
    // A task started before the period is not listed, but it is still open.
    if (view == TTaskView::ToDo && !HasOpenTask(project))
        entry.Works->Items.front().Comment = QString::fromLatin1(kNoOpenTasksText);
}

void TActivityLists::AddTask(const TPrjElement& project, const TCommentElement& task, TTaskView view) {
    AddProject(project, view);
    // The project is listed even when the task does not belong in the view.
    std::vector<TWork>& works = UnionOf(project).Works->Items;
    if (!BelongsTo(task, view)) return;
    // Searching from the back finds the latest matching entry.
    auto found =
        std::find_if(works.rbegin(), works.rend(), [&task](const TWork& work) { return SameTask(work.Task, task); });
    TWork* work = found != works.rend() ? &*found : nullptr;
    if (!work) {
        // A trailing task-less entry, the initial one or a chronicle run, is taken over; otherwise
        // the task gets a fresh entry whose times stay 0.
        if (works.empty() || works.back().Task) works.emplace_back();
        work = &works.back();
    }
    // A matching entry is repointed, so the last task seen with those texts holds it.
    work->Task = &task;
    work->Comment = task.ActionItem;
}

void TActivityLists::SortByPriority() {
    for (TUnion& entry : Unions->Items) {
        std::stable_sort(entry.Works->Items.begin(), entry.Works->Items.end(), [](const TWork& a, const TWork& b) {
            // True only when a has a task and b has none, so task-less entries sink to the end and
            // two of them compare equal.
            if (!a.Task || !b.Task) return a.Task && !b.Task;
            // stable_sort keeps equal priorities in the order they were added.
            return a.Task->Priority > b.Task->Priority;
        });
    }
}

}  // namespace kairon

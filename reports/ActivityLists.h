#pragma once
// The lists of the activity and to-do report: per project, in the order
// the projects were first met, a list of entries. The chronicle fills the
// entries with runs of log records that share the running to-do task; the
// what's-new and to-do views fill them with tasks. All three may add to
// one set of lists.
//
// A project's list always opens with an initial entry, which begins at
// the report's start and has no task: the chronicle pours the task-less
// time before the first task into it, and the first task of a task view
// takes it over.
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "base/DateTime.h"
#include "reports/RealList.h"

namespace kairon {

class TCommentElement;
class TPrjElement;

// The text of an entry without a task: time that no to-do task was running
// for, and, in the to-do view, a project none of whose tasks is open.
inline constexpr char kNoTaskText[] = "- no to-do task for this time period -";
inline constexpr char kNoOpenTasksText[] = "- no open tasks -";

// A task-less record shorter than this does not break a run of a task.
inline constexpr int32_t kShortestTasklessRun = 30;

struct TWork {
    TDateTime Start = 0;
    TDateTime Finish = 0;
    int64_t Seconds = 0;
    int Percent = 0;  // 0 to 100, against the project's fullest entry
    QString Comment = QString::fromLatin1(kNoTaskText);
    const TCommentElement* Task = nullptr;  // not owned
};

struct TUnion {
    std::shared_ptr<TItemList<TWork>> Works = std::make_shared<TItemList<TWork>>();
    int64_t Total = 0;
    QString Name;
    const TPrjElement* Project = nullptr;  // not owned
};

// A log record as the chronicle sees it: its project and the task that ran
// when it began.
struct TActivityRecord {
    TDateTime StartTime = 0;
    int32_t Duration = 0;
    const TPrjElement* Project = nullptr;
    const TCommentElement* Task = nullptr;
};

enum class TTaskView {
    WhatsNew,  // finished public tasks that succeeded
    ToDo,      // tasks not finished
};

class TActivityLists {
public:
    explicit TActivityLists(TDateTime reportStart) : reportStart_(reportStart) {}

    int64_t Total = 0;  // seconds of every record the chronicle counted
    std::shared_ptr<TItemList<TUnion>> Unions = std::make_shared<TItemList<TUnion>>();

    // The project's list, made with its initial entry when it is new.
    TUnion& UnionOf(const TPrjElement& project);

    // Chronicle: counts Record and adds it to its project's run.
    void AddRecord(const TActivityRecord& record);
    // Chronicle: each entry's percent against its project's fullest entry.
    void SetPercents();

    // Task views: makes the project's list when it has none. In the to-do
    // view its initial entry then says that the project has no open task,
    // when none of its tasks is open, until a task takes the entry over.
    void AddProject(const TPrjElement& project, TTaskView view);
    // Task views: makes the project's list (AddProject) and, when Task belongs in View,
    // gives it an entry (the one it or a task of the same texts has, else
    // a new one).
    void AddTask(const TPrjElement& project, const TCommentElement& task, TTaskView view);
    // Every project's entries by the task's priority, highest first; equal
    // priorities keep their order and entries without a task come last.
    void SortByPriority();

private:
    TDateTime reportStart_;
    std::unordered_map<const TPrjElement*, int> unionIndex_;
};

// The task is public and finished.
bool IsFinishedPublic(const TCommentElement& task);

}  // namespace kairon

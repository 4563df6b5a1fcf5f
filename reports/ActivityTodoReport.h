#pragma once
// Report 3: what was done and what is left to do, project by project, in
// terms of the to-do tasks. Its vocabulary opens with three builders, each
// filling the one set of lists (TActivityLists) and then adding the words
// that read them:
//   DoingList  the runs of work in the period, each with its running task;
//   WhatsNew   the finished public tasks that succeeded;
//   ToDo       the open tasks, highest priority first.
#include "reports/ActivityLists.h"
#include "reports/ReportData.h"

namespace kairon {

class TReporter;

class TReport3 final : public TReportData {
public:
    explicit TReport3(TReporter& reporter);

    TActivityLists Lists;

private:
    void DoingList();
    void AddTasks(TTaskView view);
    void DefineListWords();
    TUnion& CurrentUnion() { return Lists.Unions->CurrentItem(); }
    TWork& CurrentWork() { return CurrentUnion().Works->CurrentItem(); }

    TReporter& reporter_;
    bool listWordsDefined_ = false;
};

}  // namespace kairon

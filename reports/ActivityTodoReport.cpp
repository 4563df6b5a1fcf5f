/*
 * Gives report 3 its words for the template interpreter. The constructor registers the builder
 * words and EndReport; each builder fills Lists and then calls DefineListWords, which adds the
 * words that read the lists only once. UnionsList and RecsList push the list objects that the
 * template steps through, and the other list words read the current union and entry through
 * CurrentUnion and CurrentWork. All builders write into the same Lists, so calling several of them
 * in one report merges their entries.
 */
#include "reports/ActivityTodoReport.h"

#include "base/Durations.h"
#include "base/FixedFormats.h"
#include "model/PrjElement.h"
#include "model/Tasks.h"
#include "reports/ReportTexts.h"
#include "reports/Reporter.h"
#include "reports/RowPercents.h"

namespace kairon {

namespace {

// A date or time of 0 is unset and shows as nothing.
QString DateText(TDateTime value) { return value == 0 ? QString() : FormatShortDate(value); }
// Like DateText, a 0 time types nothing.
QString TimeText(TDateTime value) { return value == 0 ? QString() : FormatShortTime(value); }

}  // namespace

TReport3::TReport3(TReporter& reporter)
    : TReportData(std::make_shared<TWordList>()), Lists(reporter.ReportStart), reporter_(reporter) {
    // The chronicle words are defined only after the lists are filled.
    Words->AddWord("DoingList", [this](TInterpreter&) {
        DoingList();
        DefineListWords();
    });
    Words->AddWord("WhatsNew", [this](TInterpreter&) {
        AddTasks(TTaskView::WhatsNew);
        DefineListWords();
    });
    Words->AddWord("ToDo", [this](TInterpreter&) {
        AddTasks(TTaskView::ToDo);
        // The sort covers every entry in Lists, including those added by an earlier DoingList.
        Lists.SortByPriority();
        DefineListWords();
    });
    // After EndReport the list words can no longer be found.
    Words->AddWord("EndReport", [](TInterpreter& in) { AsReporter(in).EndReport(); });
}

void TReport3::DoingList() {
    // Records whose element has no project are skipped entirely and do not reach Total.
    reporter_.ForEachLogRecord([this] {
        const TPrjElement* project = reporter_.CurrentElement()->GetProject();
        if (!project) return;
        const TLogRec& record = reporter_.CurrentRecord();
        // The running task comes from the reporter, not from the record itself.
        Lists.AddRecord({record.StartTime, record.Duration, project, reporter_.CurrentRecordTask()});
    });
    // Percents can only be set once every record is in, because each needs its project's fullest
    // entry.
    Lists.SetPercents();
}

void TReport3::AddTasks(TTaskView view) {
    reporter_.ForEachProject([this, view] {
        const TPrjElement* project = reporter_.CurrentProject();
        // The to-do list names every project, also one that has no task at
        // all; the root and the folders only when they hold tasks.
        if (view == TTaskView::ToDo && project->IsUserProject()) Lists.AddProject(*project, view);
        // Every walked task goes through AddTask, which lists its project even when the task does
        // not belong in the view.
        reporter_.ForEachTask([this, project, view] { Lists.AddTask(*project, *reporter_.CurrentTask(), view); });
    });
}

void TReport3::DefineListWords() {
    // A second builder in the same report reuses the words from the first.
    if (listWordsDefined_) return;
    listWordsDefined_ = true;
    TReporter& r = reporter_;
    // Builds a word that types one text field of the current entry's task, and types nothing for
    // an entry without a task.
    auto typeTaskText = [this, &r](QString TCommentElement::*field) {
        return [this, &r, field](TInterpreter&) {
            if (const TCommentElement* task = CurrentWork().Task) r.TypeModelText(task->*field);
        };
    };
    // Same for a date field; through DateText an unset date of 0 also types nothing.
    auto typeTaskDate = [this](TDateTime TCommentElement::*field) {
        return [this, field](TInterpreter& in) {
            if (const TCommentElement* task = CurrentWork().Task) in.TypeText(DateText(task->*field));
        };
    };
    Words->AddWord("IsPublic", [this](TInterpreter& in) {
        const TCommentElement* task = CurrentWork().Task;
        // False for an entry without a task as well as for a task that is not both public and
        // finished.
        in.PushFlag(task && IsFinishedPublic(*task));
    });
    Words->AddWord("UnionsList", [this](TInterpreter& in) { in.PushObject(Lists.Unions); });
    Words->AddWord("RecsList", [this](TInterpreter& in) { in.PushObject(CurrentUnion().Works); });
    // Names and task texts go through the reporter's TypeModelText, which the tests show escaping
    // markup.
    Words->AddWord("UnionName",
                   [this, &r](TInterpreter&) { r.TypeModelText(CurrentUnion().Name); });
    Words->AddWord("UnionTime", [this](TInterpreter& in) { in.TypeText(DurationText(CurrentUnion().Total)); });
    Words->AddWord("RecDateMoment", [this](TInterpreter& in) { in.TypeText(DateText(CurrentWork().Start)); });
    Words->AddWord("RecTimeMoment", [this](TInterpreter& in) { in.TypeText(TimeText(CurrentWork().Start)); });
    Words->AddWord("RecComment",
                   [this, &r](TInterpreter&) { r.TypeModelText(CurrentWork().Comment); });
    Words->AddWord("RecAction", [this, &r](TInterpreter&) {
        const TWork& work = CurrentWork();
        // Without a task the entry's comment stands in, which is kNoTaskText or kNoOpenTasksText.
        r.TypeModelText(work.Task ? work.Task->ActionItem : work.Comment);
    });
    Words->AddWord("RecCategory", typeTaskText(&TCommentElement::Category));
    Words->AddWord("RecDesc", typeTaskText(&TCommentElement::Description));
    Words->AddWord("$Priority", [this](TInterpreter& in) {
        const TCommentElement* task = CurrentWork().Task;
        // Priority is shown one-based, so 4 shows as 5; widening to int64_t keeps the +1 from
        // overflowing. Unlike the other words it pushes a string, which is empty when there is no
        // task.
        in.PushString(task ? QString::number(static_cast<int64_t>(task->Priority) + 1) : QString());
    });
    Words->AddWord("ComStart", typeTaskDate(&TCommentElement::Started));
    Words->AddWord("ComFinish", typeTaskDate(&TCommentElement::Finished));
    Words->AddWord("RecPercent", [this](TInterpreter& in) { in.TypeText(PercentText(CurrentWork().Percent)); });
    Words->AddWord("RecPercentO", [this](TInterpreter& in) {
        // The complement of the entry's percent: 0 shows as 100.00 and 100 as 0.00.
        in.TypeText(PercentText(RestPercent(CurrentWork().Percent)));
    });
    Words->AddWord("RecInterval", [this](TInterpreter& in) { in.TypeText(DurationText(CurrentWork().Seconds)); });
    // Lists.Total is filled only by the chronicle, so it is 0 in a report built from task views
    // alone.
    Words->AddWord("TotalUse", [this](TInterpreter& in) { in.TypeText(DurationText(Lists.Total)); });
}

}  // namespace kairon

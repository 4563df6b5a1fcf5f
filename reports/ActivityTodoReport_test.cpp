/*
 * Tests TActivityLists directly and report 3's words through ReportFixture. Chronicle feeds
 * records given as minutes after 9:00 into AddRecord and compares a compact Describe string of the
 * lists. TaskViews checks which task kinds each view keeps and how entries are taken over, shared
 * and sorted. Report3Words runs small templates over the fixture's standard log for the period
 * 10:00 to 23:00. ShippedReport3 and ShippedTodoList render the template files shipped with the
 * sources.
 */
#include <gtest/gtest.h>

#include "model/PrjElement.h"
#include "model/Tasks.h"
#include "platform/testing/BuildTreePath.h"
#include "reports/ActivityLists.h"
#include "reports/testing/ReportFixture.h"

namespace kairon {
namespace {

// Tasks A, B and C of the tables, by letter; '-' is no task.
class TaskTable {
public:
    TaskTable() {
        // Each task's ActionItem is its own letter; every other field keeps its default.
        for (char letter : {'A', 'B', 'C'}) tasks_[letter - 'A'].ActionItem = QString(QChar(letter));
    }
    // '-' maps to nullptr, which AddRecord treats as a task-less record.
    const TCommentElement* Of(char letter) const { return letter == '-' ? nullptr : &tasks_[letter - 'A']; }
    TCommentElement& operator[](char letter) { return tasks_[letter - 'A']; }

private:
    TCommentElement tasks_[3];
};

// The lists as "Name total: task seconds ..." per project, '-' for an
// entry without a task, projects separated by " | ".
std::string Describe(const TActivityLists& lists) {
    QStringList projects;
    for (const TUnion& entry : lists.Unions->Items) {
        // Example: one project with an empty initial entry and a 180 s run of A reads "Website
        // 180: -0 A180".
        QString text = entry.Name + u' ' + QString::number(entry.Total) + u':';
        for (const TWork& work : entry.Works->Items)
            text += u' ' + (work.Task ? work.Task->ActionItem : QStringLiteral("-")) + QString::number(work.Seconds);
        projects << text;
    }
    return projects.join(QStringLiteral(" | ")).toStdString();
}

struct ChronicleRecord {
    int minute;  // after 09:00
    int seconds;
    char project;  // 'W' Website, 'B' Beta
    char task;
};

struct ChronicleCase {
    const char* name;
    std::vector<ChronicleRecord> records;
    std::string expected;
};

class Chronicle : public testing::TestWithParam<ChronicleCase> {
protected:
    TActivityLists Build(const std::vector<ChronicleRecord>& records) {
        // The report starts at 9:00, so every initial entry begins there.
        TActivityLists lists(FixtureTime(9, 0));
        for (const ChronicleRecord& r : records) {
            lists.AddRecord(
                {FixtureTime(9, r.minute), r.seconds, r.project == 'W' ? f.website : f.beta, tasks.Of(r.task)});
        }
        // SetPercents runs after all records, as DoingList does.
        lists.SetPercents();
        return lists;
    }

    ReportFixture f;
    TaskTable tasks;
};

TEST_P(Chronicle, SplitsRunsByTheRunningTask) {
    const TActivityLists lists = Build(GetParam().records);
    EXPECT_EQ(Describe(lists), GetParam().expected);
    int64_t total = 0;
    // Total is the sum of every record, also of short task-less ones left out of the runs.
    for (const ChronicleRecord& r : GetParam().records) total += r.seconds;
    EXPECT_EQ(lists.Total, total);
}

// Every project opens with "-0" when its first record has a task. The short task-less case totals
// 60+20+60=140 but keeps one A run of 120; at 30 s or more the record splits the run.
INSTANTIATE_TEST_SUITE_P(Runs, Chronicle,
                         testing::Values(ChronicleCase{"OneTaskThroughout",
                                                       {{0, 60, 'W', 'A'}, {1, 60, 'W', 'A'}, {2, 60, 'W', 'A'}},
                                                       "Website 180: -0 A180"},
                                         ChronicleCase{"ShortTasklessRecordKeepsTheRun",
                                                       {{0, 60, 'W', 'A'}, {1, 20, 'W', '-'}, {2, 60, 'W', 'A'}},
                                                       "Website 140: -0 A120"},
                                         ChronicleCase{"LongTasklessRecordSplitsTheRun",
                                                       {{0, 60, 'W', 'A'}, {1, 40, 'W', '-'}, {2, 60, 'W', 'A'}},
                                                       "Website 160: -0 A60 -40 A60"},
                                         ChronicleCase{"ThirtySecondsIsLongEnough",
                                                       {{0, 60, 'W', 'A'}, {1, 30, 'W', '-'}, {2, 60, 'W', 'A'}},
                                                       "Website 150: -0 A60 -30 A60"},
                                         ChronicleCase{"LeadingTasklessTimeGoesToTheInitialEntry",
                                                       {{0, 10, 'W', '-'}, {1, 90, 'W', '-'}, {3, 60, 'W', 'A'}},
                                                       "Website 160: -100 A60"},
                                         ChronicleCase{"AnotherTaskOpensAnEntry",
                                                       {{0, 60, 'W', 'A'}, {1, 60, 'W', 'B'}, {2, 60, 'W', 'A'}},
                                                       "Website 180: -0 A60 B60 A60"},
                                         ChronicleCase{"OtherProjectsDoNotBreakARun",
                                                       {{0, 60, 'W', 'A'}, {1, 60, 'B', 'C'}, {2, 60, 'W', 'A'}},
                                                       "Website 120: -0 A120 | Beta 60: -0 C60"},
                                         ChronicleCase{"NoRecordsNoProjects", {}, ""}),
                         [](const testing::TestParamInfo<ChronicleCase>& info) { return info.param.name; });

TEST_F(Chronicle, EntriesSpanTheirRunsAndTheInitialOneBeginsAtTheReportStart) {
    // The task-less record at 9:10 pours into the initial entry; A at 9:20 closes that entry
    // there, and A's 120 s record at 9:30 runs to 9:32.
    const TActivityLists lists = Build({{10, 40, 'W', '-'}, {20, 60, 'W', 'A'}, {30, 120, 'W', 'A'}});
    const std::vector<TWork>& works = lists.Unions->Items[0].Works->Items;
    ASSERT_EQ(works.size(), 2u);
    EXPECT_EQ(works[0].Start, FixtureTime(9, 0));
    EXPECT_EQ(works[0].Finish, FixtureTime(9, 20));
    EXPECT_EQ(works[0].Comment, kNoTaskText);
    EXPECT_EQ(works[1].Start, FixtureTime(9, 20));
    // A double comparison, because Finish is computed by adding a fraction of a day.
    EXPECT_DOUBLE_EQ(works[1].Finish, FixtureTime(9, 32));
    EXPECT_EQ(works[1].Comment, "A");
}

TEST_F(Chronicle, PercentsAreAgainstTheProjectsFullestEntry) {
    // Website's entries hold 30, 120 and 60 s and then -50 s for C, which is clamped to 0 percent:
    // 30/120=25 and 60/120=50. Beta's 0 s record still opens a C entry, since it has a task, so
    // Beta's fullest is 0.
    const TActivityLists lists =
        Build({{0, 30, 'W', '-'}, {1, 120, 'W', 'A'}, {3, 60, 'W', 'B'}, {5, 0, 'B', 'C'}, {6, -50, 'W', 'C'}});
    std::vector<int> website;
    for (const TWork& work : lists.Unions->Items[0].Works->Items) website.push_back(work.Percent);
    EXPECT_EQ(website, (std::vector<int>{25, 100, 50, 0}));
    for (const TWork& work : lists.Unions->Items[1].Works->Items) EXPECT_EQ(work.Percent, 0) << "no time at all";
}

// How a task of the task views is set up, and where it shows.
struct TaskCase {
    const char* name;
    uint8_t type;
    bool started;
    bool finished;
    bool success;
    bool inWhatsNew;
    bool inToDo;
};

class TaskViews : public testing::TestWithParam<TaskCase> {
protected:
    ReportFixture f;
    TaskTable tasks;
};

TEST_P(TaskViews, ChooseTheirTasks) {
    const TaskCase& c = GetParam();
    // Only task A is set up; the website's own tasks stay as the fixture made them.
    tasks['A'].TaskType = c.type;
    tasks['A'].Started = c.started ? FixtureTime(9, 0) : 0;
    tasks['A'].Finished = c.finished ? FixtureTime(10, 0) : 0;
    tasks['A'].Success = c.success;
    for (TTaskView view : {TTaskView::WhatsNew, TTaskView::ToDo}) {
        // Each view gets fresh lists, so one view's entries cannot show in the other.
        TActivityLists lists(FixtureTime(9, 0));
        lists.AddTask(*f.website, tasks['A'], view);
        const bool shown = view == TTaskView::WhatsNew ? c.inWhatsNew : c.inToDo;
        // Either way the project is listed: the task takes over the initial entry ("A0") or that
        // entry stays task-less ("-0").
        EXPECT_EQ(Describe(lists), shown ? "Website 0: A0" : "Website 0: -0") << "the project is listed either way";
    }
}

// PublicDone is the only case in WhatsNew; FinishedWithoutStart expects a task with a finish but
// no start to count as not finished.
INSTANTIATE_TEST_SUITE_P(Kinds, TaskViews,
                         testing::Values(TaskCase{"PublicDone", kTaskTypePublic, true, true, true, true, false},
                                         TaskCase{"PublicFailed", kTaskTypePublic, true, true, false, false, false},
                                         TaskCase{"PublicRunning", kTaskTypePublic, true, false, true, false, true},
                                         TaskCase{"NormalDone", kTaskTypeNormal, true, true, true, false, false},
                                         TaskCase{"NormalNotStarted", kTaskTypeNormal, false, false, true, false, true},
                                         TaskCase{"FinishedWithoutStart", kTaskTypeNormal, false, true, true, false,
                                                  true}),
                         [](const testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

TEST_F(TaskViews, TheFirstTaskTakesOverTheInitialEntryAndLaterOnesStartAtZero) {
    TActivityLists lists(FixtureTime(9, 0));
    // A takes over the initial entry; B matches nothing and the last entry has a task, so B gets a
    // new default entry.
    for (char letter : {'A', 'B'}) lists.AddTask(*f.website, tasks[letter], TTaskView::ToDo);
    const std::vector<TWork>& works = lists.Unions->Items[0].Works->Items;
    ASSERT_EQ(works.size(), 2u);
    EXPECT_EQ(works[0].Start, FixtureTime(9, 0));
    EXPECT_EQ(works[0].Comment, "A");
    EXPECT_EQ(works[1].Start, 0);
    EXPECT_EQ(works[1].Finish, 0);
}

TEST_F(TaskViews, ATaskWithTheSameTextsSharesAnEntry) {
    // B has A's texts and C differs only in category. A takes the initial entry, B matches it and
    // takes it over, C gets a new one, and A, found from the back past C, takes its entry back.
    tasks['B'].ActionItem = tasks['A'].ActionItem;
    tasks['C'].ActionItem = tasks['A'].ActionItem;
    tasks['C'].Category = QStringLiteral("Other");
    TActivityLists lists(FixtureTime(9, 0));
    for (char letter : {'A', 'B', 'C', 'A'}) lists.AddTask(*f.website, tasks[letter], TTaskView::ToDo);
    EXPECT_EQ(Describe(lists), "Website 0: A0 A0");
    EXPECT_EQ(lists.Unions->Items[0].Works->Items[0].Task, &tasks['A']) << "the last task seen holds the entry";
    EXPECT_EQ(lists.Unions->Items[0].Works->Items[1].Task, &tasks['C']);
}

TEST_F(TaskViews, ToDoPutsTheHighestPriorityFirstAndEntriesWithoutATaskLast) {
    TActivityLists lists(FixtureTime(9, 0));
    // The record with A closes the initial entry and opens A's run of 60 s; the 60 s task-less
    // record that follows opens a task-less run.
    lists.AddRecord({FixtureTime(9, 0), 60, f.website, &tasks['A']});  // the initial entry stays task-less
    lists.AddRecord({FixtureTime(9, 1), 60, f.website, nullptr});
    // B is highest; A and C are equal, so they keep their order A, C, and the initial task-less
    // entry goes to the end.
    tasks['A'].Priority = 1;
    tasks['B'].Priority = 4;
    tasks['C'].Priority = 1;
    for (char letter : {'A', 'B', 'C'}) lists.AddTask(*f.website, tasks[letter], TTaskView::ToDo);
    lists.SortByPriority();
    // B, the first task without an entry, takes over the last, task-less run.
    EXPECT_EQ(Describe(lists), "Website 120: B60 A60 C0 -0");
}

// Words over the fixture's project, log and tasks, from 10:00 to 23:00.
class Report3Words : public testing::Test {
protected:
    // The walk covers both projects in the period 10:00 to 23:00.
    void SetUp() override {
        f.WriteStandardLog();
        f.reporter->UsePeriod = true;
        f.reporter->ReportStart = FixtureTime(10, 0);
        f.reporter->ReportEnd = FixtureTime(23, 0);
        f.reporter->UseUnions = true;
        f.reporter->SelectedProjects = {f.website, f.beta};
    }
    // Walks every project and entry through Row: the page's lines that are
    // not empty.
    std::string Walk(const QByteArray& builder, const QByteArray& row) {
        QByteArray lines;
        // An outer loop over UnionsList and an inner one over RecsList, each row typed as the
        // union's name, '|', then the row words.
        for (const QByteArray& line :
             f.Run("{ BeginReport3 " + builder + " UnionsList FetchFirst CutBy: @@U@@ }\r\n" +
                   "{ RecsList FetchFirst CutBy: @@R@@ }\r\n{ UnionName }|" + row +
                   "{ RecsList FetchNext }\r\n@@R@@ RecsList DoUntilEOL }\r\n{ UnionsList FetchNext }\r\n"
                   "@@U@@ UnionsList DoUntilEOL }\r\n{ EndReport }\r\n")
                 .split('\n')) {
            // Splitting on '\n' leaves "\r" at each line's end, so the kept rows end in "\r\n"
            // again and blank lines drop out.
            if (line != "\r" && !line.isEmpty()) lines += line + '\n';
        }
        return lines.toStdString();
    }
    std::string Run(const QByteArray& text) { return f.Run(text).toStdString(); }

    ReportFixture f;
};

TEST_F(Report3Words, TheChronicleTypesEachRun) {
    // Each initial entry has 0 s and so 0.00 percent and 100.00 remaining; the union times 0:10:00
    // and 0:20:00 add up to TotalUse.
    EXPECT_EQ(
        Walk("DoingList",
             "{ RecDateMoment } { RecTimeMoment } { RecAction } { RecInterval } { RecPercent } "
             "{ RecPercentO } { UnionTime } { TotalUse }"),
        "Beta|01.01.24 10:00 - no to-do task for this time period - 0:00:00 0.00 100.00 0:10:00 "
        "0:30:00\r\n"
        "Beta|01.01.24 10:40 Answer mail 0:10:00 100.00 0.00 0:10:00 0:30:00\r\n"
        "Website|01.01.24 10:00 - no to-do task for this time period - 0:00:00 0.00 100.00 0:20:00 "
        "0:30:00\r\n"
        "Website|01.01.24 12:00 Home page 0:20:00 100.00 0.00 0:20:00 0:30:00\r\n");
}

TEST_F(Report3Words, TheToDoListShowsOpenTasksByPriorityWithTheirFields) {
    // Contact form, priority 1, shows as 2; the new Logo task, priority 4, shows as 5 and sorts
    // first.
    TCommentElement* form = f.website->Tasks.Items(1);
    form->Priority = 1;
    form->Category = QStringLiteral("Web");
    form->Description = QStringLiteral("A <form> for \"mail\" & calls");
    f.Task(f.website, "Logo", 4, 0);
    const QByteArray row =
        "{ RecDateMoment }|{ RecAction }|{ $Priority . }|{ RecCategory }|{ RecDesc }|{ ComStart }|{ ComFinish }|"
        "{ IsPublic [IF] .( P) [ELSE] .( N) [THEN] } { UnionTime } { RecInterval } { TotalUse }";
    // RecDateMoment is the entry's start: Contact form took over the initial entry at the report
    // start, while Logo got a new entry at 0, so its date is empty.
    EXPECT_EQ(Walk("ToDo", row),
              "Website||Logo|5|||||N 0:00:00 0:00:00 0:00:00\r\n"
              "Website|01.01.24|Contact form|2|Web|A &lt;form&gt; for &quot;mail&quot; &amp; "
              "calls|||N 0:00:00 0:00:00 "
              "0:00:00\r\n"
              "Beta|01.01.24|Answer mail|2|||01.01.24||N 0:00:00 0:00:00 0:00:00\r\n");
}

TEST_F(Report3Words, WhatsNewShowsOnlyTasksStartedInThePeriod) {
    // Though public and finished, this task is expected to be left out; BelongsTo checks no dates,
    // so the omission rests with the tasks the reporter walks.
    TCommentElement* earlier = f.Task(f.beta, "Old news", 2, FixtureTime(9, 0), FixtureTime(10, 30));
    earlier->TaskType = kTaskTypePublic;
    // Beta's entry has no task, so RecAction gives kNoTaskText and the date words type nothing,
    // which leaves three spaces.
    EXPECT_EQ(Walk("WhatsNew",
                   "{ RecAction } { ComStart } { ComFinish } { IsPublic [IF] .( P) [ELSE] .( N) "
                   "[THEN] } { RecPercent }"),
              "Website|Home page 01.01.24 01.01.24 P 0.00\r\n"
              "Beta|- no to-do task for this time period -   N 0.00\r\n");
}

// A project whose tasks are all finished says it has none open, not that
// nothing ran in the period.
TEST_F(Report3Words, AProjectWithoutOpenTasksSaysSoInTheToDoList) {
    f.beta->Tasks.Items(0)->Finished = FixtureTime(10, 35);
    EXPECT_EQ(Walk("ToDo", "{ RecAction }"), "Website|Contact form\r\nBeta|- no open tasks -\r\n");
    // The chronicle of the same period still names the time without a task.
    EXPECT_NE(
        Walk("DoingList", "{ RecAction }").find("Beta|- no to-do task for this time period -"),
        std::string::npos);
}

// Every project of the to-do list has its line, also one that never had a
// task; "- no open tasks -" only where none of its tasks is open.
TEST_F(Report3Words, EveryProjectHasALineInTheToDoList) {
    struct Case {
        const char* name;
        TDateTime started, finished;  // of Gamma's one task; no task when both are -1
        const char* gammaLine;
    } cases[] = {
        {"no task at all", -1, -1, "Gamma|- no open tasks -\r\n"},
        {"every task finished", FixtureTime(10, 5), FixtureTime(10, 9),
         "Gamma|- no open tasks -\r\n"},
        {"open since before the period", FixtureTime(9, 0), 0,
         "Gamma|- no to-do task for this time period -\r\n"},
        {"an open task", 0, 0, "Gamma|Invoice\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPrjElement* gamma = f.tree.Add(kProjectElementID, f.tree.root, QStringLiteral("Gamma"));
        // The task opened before the period is still open, so the text is not "no open tasks", yet
        // it is not walked and so leaves the initial entry task-less.
        if (c.started >= 0) f.Task(gamma, "Invoice", 2, c.started, c.finished);
        f.reporter->SelectedProjects = {f.beta, gamma};
        // Each case adds a new Gamma to the tree; only the current one is selected.
        EXPECT_EQ(Walk("ToDo", "{ RecAction }"), "Beta|Answer mail\r\n" + std::string(c.gammaLine));
    }
}

TEST_F(Report3Words, WordsOfAnEntryWithoutATaskTypeNothing) {
    f.reporter->SelectedProjects = {f.beta};
    f.beta->Tasks.Items(0)->Finished = FixtureTime(10, 35);
    // Without a task every word types nothing, $Priority pushes an empty string for '.', and
    // IsPublic is false, leaving "[N]".
    EXPECT_EQ(Walk("ToDo",
                   "[{ RecCategory }{ RecDesc }{ ComStart }{ ComFinish }{ $Priority . }{ IsPublic [IF] .( P) [ELSE] .( "
                   "N) [THEN] }]"),
              "Beta|[N]\r\n");
}

TEST_F(Report3Words, NamesFromTheTreeAreWholeAndEscaped) {
    f.reporter->SelectedProjects = {f.website};
    // UnionName comes from the project's shown name, which here carries markup and quotes.
    f.website->Caption = QStringLiteral("<b>Site</b> & \"co\"");
    EXPECT_EQ(Run("{ BeginReport3 DoingList UnionsList FetchFirst UnionName }\r\n"),
              "&lt;b&gt;Site&lt;/b&gt; &amp; &quot;co&quot;\r\n");
}

TEST_F(Report3Words, ListWordsComeWithABuilderAndGoWithTheEnd) {
    // Without a builder, or after EndReport, UnionsList is no word. With two builders they share
    // the lists and the second reuses the words.
    for (const char* text :
         {"{ BeginReport3 UnionsList }\r\n", "{ BeginReport3 ToDo DoingList EndReport UnionsList }\r\n"}) {
        SCOPED_TRACE(text);
        EXPECT_NE(Run(text).find("UnionsList -word not found"), std::string::npos);
    }
    EXPECT_EQ(Run("{ BeginReport3 ToDo DoingList UnionsList FetchFirst RecsList FetchFirst RecAction EndReport }\r\n"),
              "Contact form\r\n");
}

struct ShippedCase {
    const char* base;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

class ShippedReport3 : public testing::TestWithParam<ShippedCase> {};

TEST_P(ShippedReport3, ListsTheFixturesTasks) {
    ReportFixture f;
    f.WriteStandardLog();
    // The template is read from the source tree's data folder.
    f.reporter->TemplateFile =
        BuildTreePath(KAIRON_SOURCE_DIR "/data/Templates/") + GetParam().base + ".tpl";
    f.reporter->MakeReport();
    const QByteArray page = ReadFileBytes(f.reporter->ResultFile);
    for (const char* text : GetParam().shown) EXPECT_TRUE(page.contains(text)) << text << "\n" << page.constData();
    for (const char* text : GetParam().hidden) EXPECT_FALSE(page.contains(text)) << text << "\n" << page.constData();
}

// The shipped to-do list over the whole tree: a project without tasks says
// so; a folder or an autogroup without tasks is no project of the list.
TEST(ShippedTodoList, NamesAProjectWithoutTasks) {
    ReportFixture f;
    f.tree.Add(kProjectElementID, f.tree.root, QStringLiteral("Gamma"));
    f.tree.Autogroup(QStringLiteral("Pictures"), QStringLiteral("Graphics"));
    f.WriteStandardLog();
    f.reporter->TemplateFile = BuildTreePath(KAIRON_SOURCE_DIR "/data/Templates/TodoList.tpl");
    f.reporter->MakeReport();
    const QString page = QString::fromUtf8(ReadFileBytes(f.reporter->ResultFile));
    const qsizetype gamma = page.indexOf(QStringLiteral("<b>Gamma</b>"));
    ASSERT_GE(gamma, 0) << page.toStdString();
    // The project's one line, the text where a task's action stands.
    EXPECT_TRUE(page.mid(page.indexOf(QStringLiteral("<b>"), gamma + 1))
                    .startsWith(QStringLiteral("<b>- no open tasks -</b>")))
        << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Pictures"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Clients"))) << page.toStdString();
}

// Each shipped template must show its texts and hide the others: open Contact form stays out of
// the chronicle and what's new, and finished Home page stays out of the to-do list.
INSTANTIATE_TEST_SUITE_P(
    Templates, ShippedReport3,
    testing::Values(
        ShippedCase{
            "WorkChronicle", {"Answer mail", "Home page", "0:10:00", "1:50:00"}, {"Contact form"}},
        ShippedCase{"WhatsNew", {"Home page"}, {"Answer mail", "Contact form", "no to-do task"}},
        ShippedCase{"TodoList", {"Contact form", "Answer mail"}, {"Home page"}}),
    [](const testing::TestParamInfo<ShippedCase>& info) { return std::string(info.param.base); });

}  // namespace
}  // namespace kairon

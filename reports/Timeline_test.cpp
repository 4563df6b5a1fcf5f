// The timeline's arithmetic over tables of records, without a template.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "model/PrjElement.h"
#include "model/testing/TreeTestLibrary.h"
#include "reports/ReportTexts.h"
#include "reports/Timeline.h"
#include "reports/TimelineLegend.h"

namespace kairon {
namespace {

constexpr TDateTime kDay = 45292.0;  // 2024-01-01, a Monday
// TDateTime counts days, so one hour is 1/24. The cases use this as the row interval.
constexpr TDateTime kHour = 1.0 / 24;

// Adds a time of day to kDay as a fraction of a day. For example, At(10, 20) adds 37,200 / 86,400.
// The fractional second lets a case start a record a fraction of a second off a minute or grid
// point.
TDateTime At(int hour, int minute, double second = 0) { return kDay + (hour * 3600 + minute * 60 + second) / 86400.0; }

// Three projects below the root.
struct Tree {
    // All three projects hang directly under the root. The cases map a record's letter 'A', 'B' or
    // 'G' to these nodes.
    Tree() {
        alpha = tree.Add(kProjectElementID, tree.root, QStringLiteral("Alpha"));
        beta = tree.Add(kProjectElementID, tree.root, QStringLiteral("Beta"));
        gamma = tree.Add(kProjectElementID, tree.root, QStringLiteral("Gamma"));
    }
    TestTree tree;
    TPrjElement* alpha;
    TPrjElement* beta;
    TPrjElement* gamma;
};

// Sets how far a case drives the timeline. Layout only adds records, Percents also calls
// SetPercents, and Corrected calls SetPercents and then CorrectIt. Describe prints percents only
// after Layout.
enum class Stage { Layout, Percents, Corrected };

struct Rec {
    TDateTime start;
    int32_t duration;
    char project;  // 'A', 'B', 'G', or '-' for a record without a project
};

// A record list that is added in order to a timeline of hour rows beginning at reportStart. The
// result is checked both as Describe's text and as Total.
struct Case {
    const char* name;
    TDateTime reportStart;
    std::vector<Rec> records;
    Stage stage;
    // Rows joined by " | ": "<start> a<active> f<filled>:" then the
    // segments, "<name> <seconds>" and, once percents are set, " <percent>%".
    std::string rows;
    // The expected Total. A record that is left out adds nothing to it, so the case without a
    // project expects 0.
    int64_t total;
};

// Flattens every row into one line in the format given for Case::rows. Row starts go through
// ReportDateTimeText, and segment names go through the timeline's NameOf, which prints the gap as
// "nothing".
std::string Describe(TTimeline& timeline, Stage stage) {
    std::string text;
    for (const TRepString& row : timeline.Rows->Items) {
        if (!text.empty()) text += " | ";
        text += ReportDateTimeText(row.Start).toStdString() + " a" + std::to_string(row.Active) + " f" +
                std::to_string(row.Filled) + ":";
        // The separator begins as the space after the row's colon and becomes ", " after the first
        // segment. A row with no segments therefore ends in ':', as in "a0 f0:".
        const char* separator = " ";
        for (const TRepSegm& segment : row.Segments->Items) {
            text += separator + timeline.NameOf(segment.Project).toStdString() + " " + std::to_string(segment.Seconds);
            if (stage != Stage::Layout) text += " " + std::to_string(segment.Percent) + "%";
            separator = ", ";
        }
    }
    return text;
}

class TimelineRows : public testing::TestWithParam<Case> {};

TEST_P(TimelineRows, LaysTheRecordsOut) {
    const Case& c = GetParam();
    Tree t;
    TTimeline timeline(c.reportStart, kHour);
    for (const Rec& rec : c.records) {
        // Any letter other than 'A', 'B' or 'G' gives nullptr, which is how '-' stands for a
        // record without a project.
        TPrjElement* project = rec.project == 'A' ? t.alpha : rec.project == 'B' ? t.beta
                             : rec.project == 'G' ? t.gamma : nullptr;
        timeline.AddRecord(rec.start, rec.duration, project);
    }
    // SetPercents runs before CorrectIt, following the order of the stages. In Layout cases the
    // segments keep no percents, and Describe leaves them out.
    if (c.stage != Stage::Layout) timeline.SetPercents();
    if (c.stage == Stage::Corrected) timeline.CorrectIt();
    EXPECT_EQ(Describe(timeline, c.stage), c.rows);
    EXPECT_EQ(timeline.Total, c.total);
}

// Worked examples. A report starting at 10:20 with hour rows begins its row at 10:00, so Alpha's
// 1,200 s follow a 1,200 s gap: a1200 f2400. Percents are of the whole row, not of its filled
// part. Alpha's 1,200 s in a 3,600 s row show 33%, although they are 85% of the 1,410 filled
// seconds. Beta's 600 s are 16.7%, shown as 17%. CorrectIt fills a row of 2,700 s with a 900 s
// gap, giving 75% and 25%.
INSTANTIATE_TEST_SUITE_P(
    Records, TimelineRows,
    testing::Values(
        Case{"FirstRowOnTheGridBeginsWithAGap",
             At(10, 20),
             {{At(10, 20), 1200, 'A'}},
             Stage::Layout,
             "01.01.24 10:00 a1200 f2400: nothing 1200, Alpha 1200",
             1200},
        Case{"RecordSpillsIntoTheNextRowAsTheSameProject",
             At(10, 0),
             {{At(10, 50), 1200, 'A'}},
             Stage::Layout,
             "01.01.24 10:00 a600 f3600: nothing 3000, Alpha 600 | 01.01.24 11:00 a600 f600: Alpha "
             "600",
             1200},
        Case{"LongRecordFillsWholeRowsAndStopsAtAFullOne",
             At(10, 0),
             {{At(10, 30), 9000, 'A'}},
             Stage::Layout,
             "01.01.24 10:00 a1800 f3600: nothing 1800, Alpha 1800 | 01.01.24 11:00 a3600 f3600: "
             "Alpha 3600"
             " | 01.01.24 12:00 a3600 f3600: Alpha 3600",
             9000},
        Case{"BackToBackRecordsOfOneProjectMakeOneSegment",
             At(10, 0),
             {{At(10, 0), 600, 'A'}, {At(10, 10), 600, 'A'}, {At(10, 20, 0.4), 60, 'A'}},
             Stage::Layout,
             "01.01.24 10:00 a1260 f1260: Alpha 1260",
             1260},
        Case{"AMinuteBetweenRecordsOfOneProjectIsAGap",
             At(10, 0),
             {{At(10, 0), 600, 'A'}, {At(10, 11), 600, 'A'}},
             Stage::Layout,
             "01.01.24 10:00 a1200 f1260: Alpha 600, nothing 60, Alpha 600",
             1200},
        Case{"RecordInsideTheLastSegmentIsLaidAfterIt",
             At(10, 0),
             {{At(10, 0), 600, 'A'}, {At(10, 5), 600, 'B'}},
             Stage::Layout,
             "01.01.24 10:00 a1200 f1200: Alpha 600, Beta 600",
             1200},
        Case{"RecordBeforeTheLastSegmentStartsIsLeftOut",
             At(10, 0),
             {{At(10, 0), 600, 'A'}, {At(10, 30), 600, 'B'}, {At(10, 20), 600, 'G'}},
             Stage::Layout,
             "01.01.24 10:00 a1200 f2400: Alpha 600, nothing 1200, Beta 600",
             1200},
        Case{"RecordWithoutAProjectIsLeftOut",
             At(10, 0),
             {{At(10, 0), 600, '-'}},
             Stage::Layout,
             "01.01.24 10:00 a0 f0:",
             0},
        Case{"EmptyRowsBetweenRecordsAreGaps",
             At(10, 0),
             {{At(10, 0), 600, 'A'}, {At(12, 30), 600, 'B'}},
             Stage::Layout,
             "01.01.24 10:00 a600 f3600: Alpha 600, nothing 3000 | 01.01.24 11:00 a0 f3600: "
             "nothing 3600"
             " | 01.01.24 12:00 a600 f2400: nothing 1800, Beta 600",
             1200},
        Case{"StartOnTheNextGridPointBeginsThatRow",
             At(10, 0),
             {{At(10, 0), 3600, 'A'}, {At(11, 0), 600, 'B'}},
             Stage::Layout,
             "01.01.24 10:00 a3600 f3600: Alpha 3600 | 01.01.24 11:00 a600 f600: Beta 600",
             4200},
        Case{"StartOnTheNextGridPointAfterARowWithRoomBeginsThatRow",
             At(10, 0),
             {{At(10, 0), 600, 'A'}, {At(11, 0), 600, 'B'}},
             Stage::Layout,
             "01.01.24 10:00 a600 f3600: Alpha 600, nothing 3000 | 01.01.24 11:00 a600 f600: Beta "
             "600",
             1200},
        // A row ended full; the next record of the same project starts a
        // fraction of a second into the next row. It begins that row, and
        // the following record lies where it starts.
        Case{"RecordJustAfterAFullRowStartsTheNewRow",
             At(9, 0),
             {{At(9, 0), 3600, 'A'}, {At(10, 0, 0.3), 600, 'A'}, {At(10, 20), 600, 'B'}},
             Stage::Layout,
             "01.01.24 09:00 a3600 f3600: Alpha 3600 | 01.01.24 10:00 a1200 f1800: Alpha 600, "
             "nothing 600, Beta 600",
             4800},
        Case{"TinySegmentGoesAndItsShareGoesToTheNextOneOfItsProject",
             At(10, 0),
             {{At(10, 0), 1200, 'A'},
              {At(10, 20), 30, 'B'},
              {At(10, 20, 30), 90, 'G'},
              {At(10, 22), 90, 'B'}},
             Stage::Percents,
             "01.01.24 10:00 a1410 f1410: Alpha 1200 33%, Gamma 90 3%, Beta 90 3%",
             1410},
        Case{"TinySharesOfAProjectPassingOnePercentKeepItsSegmentWithOne",
             At(10, 0),
             {{At(10, 0), 1200, 'A'},
              {At(10, 20), 25, 'B'},
              {At(10, 20, 25), 10, 'G'},
              {At(10, 20, 35), 15, 'B'},
              {At(10, 20, 50), 1790, 'A'}},
             Stage::Percents,
             "01.01.24 10:00 a3040 f3040: Alpha 1200 33%, Beta 15 1%, Alpha 1790 50%",
             3040},
        Case{"NeighboursOfOneProjectFuseByPercentNotSeconds",
             At(10, 0),
             {{At(10, 0), 1200, 'A'}, {At(10, 20), 20, 'B'}, {At(10, 20, 20), 1200, 'A'}},
             Stage::Percents,
             "01.01.24 10:00 a2420 f2420: Alpha 1200 67%",
             2420},
        Case{"ProjectUnderAPointIsDrawnWhenItCarriesMost",
             At(10, 0),
             {{At(10, 0), 1790, 'A'}, {At(10, 29, 50), 20, 'B'}, {At(10, 30, 10), 1790, 'A'}},
             Stage::Percents,
             "01.01.24 10:00 a3600 f3600: Alpha 1790 49%, Beta 20 1%, Alpha 1790 50%",
             3600},
        Case{"FullRowIsAHundredPercentAndEmptySegmentsGo",
             At(10, 0),
             {{At(10, 0), 3600, 'A'}, {At(11, 0), 600, 'B'}},
             Stage::Percents,
             "01.01.24 10:00 a3600 f3600: Alpha 3600 100% | 01.01.24 11:00 a600 f600: Beta 600 17%",
             4200},
        Case{"CorrectItClosesTheLastRowWithAGap",
             At(10, 0),
             {{At(10, 0), 2700, 'A'}},
             Stage::Corrected,
             "01.01.24 10:00 a2700 f3600: Alpha 2700 75%, nothing 900 25%",
             2700},
        Case{"CorrectItOnAFullRowAddsAnEmptyGap",
             At(10, 0),
             {{At(10, 0), 3600, 'A'}},
             Stage::Corrected,
             "01.01.24 10:00 a3600 f3600: Alpha 3600 100%, nothing 0 0%",
             3600},
        Case{"ZeroSecondRecordLeavesOnlyTheGap",
             At(10, 0),
             {{At(10, 0), 0, 'A'}},
             Stage::Corrected,
             "01.01.24 10:00 a0 f3600: nothing 3600 100%",
             0}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Each row's percents by project (nullptr for the gap), after CorrectIt.
std::vector<std::map<TPrjElement*, int>> PercentsByProject(const TTimeline& timeline) {
    // Returns one map per row, in row order. Percents are summed per project because a row can
    // hold several segments of one project, as Alpha does between Beta's. All gap segments sum
    // under nullptr.
    std::vector<std::map<TPrjElement*, int>> rows;
    for (const TRepString& row : timeline.Rows->Items) {
        std::map<TPrjElement*, int>& cells = rows.emplace_back();
        for (const TRepSegm& segment : row.Segments->Items)
            cells[segment.Project] += segment.Percent;
    }
    return rows;
}

// A row's cells make 100, and each project's come within a point of its share.
void ExpectRowsMatchShares(TTimeline& timeline,
                           const std::vector<std::map<TPrjElement*, int64_t>>& seconds) {
    const auto percents = PercentsByProject(timeline);
    // Stops the test here on a row-count mismatch, so the loop below never indexes past the end of
    // percents.
    ASSERT_EQ(percents.size(), seconds.size()) << Describe(timeline, Stage::Corrected);
    for (size_t row = 0; row < seconds.size(); ++row) {
        int cells = 0;
        for (const auto& [project, percent] : percents[row]) cells += percent;
        // Every key counts toward the 100, including the gap and projects absent from the seconds
        // table.
        EXPECT_EQ(cells, 100) << "row " << row << ": " << Describe(timeline, Stage::Corrected);
        for (const auto& [project, worked] : seconds[row]) {
            // A share is worked seconds over the row's full length. For example, 3,900 s in an
            // 86,400 s row is 4.51%, so the shown points must be 4 or 5. Both lie strictly under
            // one point away.
            const double share =
                static_cast<double>(worked) * 100.0 / static_cast<double>(timeline.RowSeconds());
            const auto shown = percents[row].find(project);
            // A project with no segment left counts as 0 points. If its share reaches one point,
            // the check fails.
            const int points = shown == percents[row].end() ? 0 : shown->second;
            EXPECT_LT(std::abs(points - share), 1.0)
                << "row " << row << ", " << timeline.NameOf(project).toStdString() << ": "
                << Describe(timeline, Stage::Corrected);
        }
    }
}

// Alpha and Beta take turns from 09:00 on, three stretches of 1,300 s each:
// 4.51 % of a day each, which whole points cut short stretch by stretch
// would show as 3.
TEST(TimelinePercents, RowsOfTheSixRecordDayMakeAHundredAndShowEachProjectsShare) {
    Tree t;
    const std::vector<Rec> records = {{At(9, 0), 1300, 'A'},       {At(9, 21, 40), 1300, 'B'},
                                      {At(9, 43, 20), 1300, 'A'},  {At(10, 5), 1300, 'B'},
                                      {At(10, 26, 40), 1300, 'A'}, {At(10, 48, 20), 1300, 'B'}};
    TPrjElement* a = t.alpha;
    TPrjElement* b = t.beta;
    struct RowsCase {
        const char* name;
        TDateTime interval;
        std::vector<std::map<TPrjElement*, int64_t>> seconds;
    };
    // Tracing the one-hour rows: 09:00–10:00 holds A 1,300, B 1,300 and the first 1,000 s of A's
    // 09:43:20 stretch, giving A 2,300 and B 1,300. The next hour holds A's 300 s spill and 1,300,
    // and B's 1,300 and 700, giving A 1,600 and B 2,000. Beta's last 600 s end at 11:10, leaving a
    // 3,000 s gap.
    for (const RowsCase& c :
         {RowsCase{"one-day rows", 1, {{{a, 3900}, {b, 3900}, {nullptr, 86400 - 7800}}}},
          RowsCase{
              "one-hour rows",
              kHour,
              {{{a, 2300}, {b, 1300}}, {{a, 1600}, {b, 2000}}, {{b, 600}, {nullptr, 3000}}}}}) {
        SCOPED_TRACE(c.name);
        // Both timelines start at 09:00, but rows begin on the grid. The one-day row therefore
        // spans all of kDay, and its gap is the day less the 7,800 s worked.
        TTimeline timeline(At(9, 0), c.interval);
        for (const Rec& rec : records)
            timeline.AddRecord(rec.start, rec.duration, rec.project == 'A' ? t.alpha : t.beta);
        timeline.SetPercents();
        timeline.CorrectIt();
        ExpectRowsMatchShares(timeline, c.seconds);
    }
}

// One-day rows over a day of short stretches of work, each far under 1 % of
// the row, with idle gaps a little longer than the work between them: the
// row still shows the work as the share of the day it took.
TEST(TimelinePercents, ADayOfShortStretchesShowsItsWork) {
    Tree t;
    // One row covering the whole day: an interval of 1 is a day.
    TTimeline timeline(kDay, 1);
    int64_t worked = 0;
    // Starts fall every 11 minutes while a 5-minute stretch still ends by 17:00. The minutes run
    // 0, 11, …, 473, which is 44 records and 13,200 s worked. Each 300 s stretch is about 0.35% of
    // the day, and each idle gap between stretches is 360 s.
    for (int minute = 0; minute + 5 <= 8 * 60; minute += 11) {
        // Splits the running minute into an hour after 9 and a minute within it. For example,
        // minute 473 becomes 16:53.
        timeline.AddRecord(At(9 + minute / 60, minute % 60), 300, t.alpha);
        worked += 300;
    }
    timeline.SetPercents();
    timeline.CorrectIt();
    // The expected gap is everything in the day not worked, which is 73,200 s here.
    ExpectRowsMatchShares(timeline, {{{t.alpha, worked}, {nullptr, 86400 - worked}}});
}

// Row starts are whole multiples of the interval counted from the date origin, not from the report
// start. A start of 10:59:59 therefore still falls in the row that begins at 10:00.
TEST(TimelineGrid, RowsStartOnWholeIntervalsFromTheDateOrigin) {
    TTimeline weeks(At(10, 0), 7);
    EXPECT_DOUBLE_EQ(weeks.Rows->Items[0].Start, kDay - 2) << "a week row starts on the Saturday before";
    TTimeline hours(At(10, 59, 59), kHour);
    EXPECT_DOUBLE_EQ(hours.Rows->Items[0].Start, At(10, 0));
}

TEST(TimelineGrid, RowsOfOneSecondWorkAndShorterOnesAreAnError) {
    Tree t;
    // The interval is one second, 1/86,400 of a day.
    TTimeline seconds(At(10, 0), 1.0 / 86400);
    seconds.AddRecord(At(10, 0), 3, t.alpha);
    // A 3-second record at 10:00 fills three one-second rows, and the third still holds its one
    // active second.
    ASSERT_EQ(seconds.Rows->Count(), 3);
    EXPECT_EQ(seconds.Rows->Items[2].Active, 1);
    // Intervals under one second, here 0.4 s, are rejected by the constructor, and so is an
    // interval of zero.
    EXPECT_THROW(TTimeline(At(10, 0), 0.4 / 86400), ETemplateError);
    EXPECT_THROW(TTimeline(At(10, 0), 0), ETemplateError);
}

TEST(TimelineLegend, ColoursFollowTheOrderInWhichTheyAreAsked) {
    Tree t;
    // Asking for the gap first makes the gap take the first position.
    TRep2Legend gapFirst;
    EXPECT_EQ(LegendColorOf(gapFirst, nullptr), "#EAEAEA");
    EXPECT_EQ(LegendColorOf(gapFirst, t.alpha), "#0066FF");
    EXPECT_EQ(LegendColorOf(gapFirst, nullptr), "#EAEAEA");
    EXPECT_EQ(LegendColorOf(gapFirst, t.alpha), "#0066FF");
    // Repeated asks return the stored colour without appending, so only the gap and Alpha are
    // entries.
    EXPECT_EQ(gapFirst.Count(), 2);

    TRep2Legend projectFirst;
    EXPECT_EQ(LegendColorOf(projectFirst, t.alpha), "#33CC33");
    EXPECT_EQ(LegendColorOf(projectFirst, nullptr), "#EAEAEA");
    EXPECT_EQ(LegendColorOf(projectFirst, t.beta), "#FF33CC");

    // Sixteen distinct projects, one more than the palette holds.
    TRep2Legend sixteen;
    std::vector<QString> colours;
    for (int i = 0; i < 16; ++i)
        colours.push_back(LegendColorOf(sixteen, t.tree.Add(kProjectElementID, t.tree.root, QString::number(i))));
    EXPECT_EQ(colours[4], "red");
    EXPECT_EQ(colours[14], "#FFFF66");
    // The sixteenth entry, at position 15, wraps to palette index 0.
    EXPECT_EQ(colours[15], "#33CC33");
}

}  // namespace
}  // namespace kairon

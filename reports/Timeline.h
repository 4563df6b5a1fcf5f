#pragma once
// The rows of the timeline report: the period cut into rows of one interval
// each, every row a sequence of segments, one per stretch of work on one
// project, with gap segments ("nothing") for the time between records.
//
// The timeline is made of durations, not of clock positions: a record's
// seconds are laid after the end of the last segment, a gap is inserted
// only where the record starts later than that end, and a record longer
// than the room left in its row continues in the following rows by the
// clock (TRowGrid). A row holds at most one interval of seconds. Times are
// compared in whole milliseconds, so row starts on the grid stay exact.
#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "base/DateTime.h"
#include "reports/RealList.h"
#include "reports/RowGrid.h"

namespace kairon {

class TPrjElement;

struct TRepSegm {
    int64_t Seconds = 0;
    int Percent = 0;                 // share of the row, set by SetPercents
    TPrjElement* Project = nullptr;  // nullptr for a gap
    int64_t StartMs = 0;             // milliseconds since the date origin
};

struct TRepString {
    TDateTime Start = 0;
    int64_t StartMs = 0;
    int64_t Active = 0;  // seconds of the project segments
    int64_t Filled = 0;  // seconds of all segments, never above the row length
    std::shared_ptr<TItemList<TRepSegm>> Segments = std::make_shared<TItemList<TRepSegm>>();
};

class TTimeline {
public:
    // One empty row starting at the grid point at or before ReportStart, the
    // grid counting whole intervals from the date origin. An interval
    // TRowGrid refuses is an ETemplateError.
    TTimeline(TDateTime reportStart, TDateTime interval);

    // Lays a record of Project on the timeline. A record without a project,
    // or one starting before the last segment does, is left out, also from
    // the total.
    void AddRecord(TDateTime startTime, int32_t duration, TPrjElement* project);
    // Gives every segment its percent of the row, in whole points, so that
    // the bars of the rows are equally long: a full row's percents make 100,
    // and each project's (the gap counting as one) come within a point of
    // its share of the row. What a segment's whole points leave over is
    // carried to its project's next segment; a segment left with no point
    // goes. The points still missing from the row's share go to the projects
    // that carry most. Neighbours of one project fuse, adding their percents
    // but not their seconds.
    void SetPercents();
    // Fills the last row with a closing gap, which takes the rest of the
    // row's 100 percent.
    void CorrectIt();

    int64_t RowSeconds() const { return grid_.RowSeconds(); }
    // The display name of Project, or "nothing" for the gap (nullptr).
    const QString& NameOf(TPrjElement* project);

    int64_t Total = 0;  // seconds of the records laid on the timeline
    std::shared_ptr<TItemList<TRepString>> Rows = std::make_shared<TItemList<TRepString>>();

private:
    TRepString& LastRow() { return Rows->Items.back(); }
    void AppendRow(int64_t startMs);
    // The start of the last row's last segment, or of the row when it has none.
    int64_t FillPointMs();
    // The seconds of the last row's last segment, 0 when it has none.
    int64_t FillSeconds();
    void AddGap(int64_t seconds);
    void AddTime(int64_t seconds);

    TRowGrid grid_;
    std::unordered_map<const TPrjElement*, QString> names_;
};

}  // namespace kairon

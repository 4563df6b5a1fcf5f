#pragma once
// The rows of the timeline report: the period cut into rows of one interval
// each, every row a sequence of segments, one per stretch of work on one
// project, with gap segments ("nothing") for the time between records.
//
// The timeline is made of durations, not of clock positions: a record's
// seconds are laid after the end of the last segment, a gap is inserted
// only where the record starts later than that end, and a record longer
// than the room left in its row continues in the following rows. A row
// holds at most one interval of seconds. Times are compared in whole
// milliseconds, so row starts on the grid stay exact.
#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "base/DateTime.h"
#include "reports/RealList.h"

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
    // grid counting whole intervals from the date origin. A row shorter than
    // a second is an ETemplateError.
    TTimeline(TDateTime reportStart, TDateTime interval);

    // Lays a record of Project on the timeline. A record without a project,
    // or one starting before the last segment does, is left out, also from
    // the total.
    void AddRecord(TDateTime startTime, int32_t duration, TPrjElement* project);
    // Gives every segment its percent of the row. A segment under 1 % goes,
    // but the shares of such segments add up per project (the gap counting
    // as one): each time a project's pass 1 %, its segment at hand stays with
    // 1 %, and what is left over goes to its next segment of at least 1 %.
    // So a row shows each project about as much as it worked, also when all
    // its stretches are short against the row. Neighbours of one project
    // fuse, adding their percents but not their seconds.
    void SetPercents();
    // Fills the last row with a closing gap and gives that gap its percent.
    void CorrectIt();

    int64_t RowSeconds() const { return rowSeconds_; }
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

    int64_t rowSeconds_;
    int64_t intervalMs_;
    std::unordered_map<const TPrjElement*, QString> names_;
};

}  // namespace kairon

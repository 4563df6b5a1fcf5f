/*
 * Spreads each record's seconds over consecutive rows one grid interval long, starting with the
 * row whose grid point is at or before the report start. The grid splits a record by the clock and
 * hands each piece to AddTo, which grows the row list on demand. Rows left empty in between stay
 * at zero seconds.
 */
#include "reports/IntervalRows.h"

#include "reports/RowPercents.h"
#include "reports/TemplateErrors.h"

namespace kairon {

TIntervalRows::TIntervalRows(TDateTime reportStart, TDateTime interval) : grid_(interval) {
    const int64_t firstMs = grid_.RowStartMs(DaysToMilliseconds(reportStart));
    Rows->Items.push_back({MillisecondsToDays(firstMs), firstMs, 0, 0});
}

void TIntervalRows::Add(TDateTime startTime, int32_t duration) {
    Total += duration;
    grid_.SpreadRecord(DaysToMilliseconds(startTime), duration,
                       [this](int64_t rowStartMs, int64_t seconds) { AddTo(rowStartMs, seconds); });
}

void TIntervalRows::AddTo(int64_t rowStartMs, int64_t seconds) {
    const int64_t firstMs = Rows->Items.front().StartMs;
    // Pieces before the first row are dropped here, though Add has already counted them in Total.
    if (rowStartMs < firstMs) return;
    // With a 15-minute interval (900000 ms), a piece starting 2700000 ms after the first row goes
    // to row 3, and the loop appends zero-second rows 1 to 3 first.
    const auto row = static_cast<size_t>((rowStartMs - firstMs) / grid_.IntervalMs());
    while (Rows->Items.size() <= row) AppendRow();
    Rows->Items[row].Seconds += seconds;
}

void TIntervalRows::SetPercents() { SetPercentsOfFullest(Rows->Items); }

void TIntervalRows::AppendRow() {
    // The count is checked before appending, so the list never grows past kMaxIntervalRows.
    if (Rows->Count() >= kMaxIntervalRows) throw ETemplateError(QStringLiteral("The report needs too many intervals"));
    const int64_t startMs = Rows->Items.back().StartMs + grid_.IntervalMs();
    Rows->Items.push_back({MillisecondsToDays(startMs), startMs, 0, 0});
}

}  // namespace kairon

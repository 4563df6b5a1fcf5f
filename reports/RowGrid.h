#pragma once
// The rows of the reports that cut the period into intervals (the timeline,
// "Time by interval", "Projects by interval"): rows of one interval each,
// on whole intervals counted from the date origin, so that day rows begin
// at midnight and hour rows on the hour of the local clock (date-time values
// are local wall time, base/DateTime.h).
//
// Every such report puts a record's seconds into rows by the clock, with
// this one rule: a moment exactly on a row's start belongs to that row, not
// to the one before; the seconds go to the row of the record's start up to
// that row's end, then a whole row's worth into each following row. Times
// are whole milliseconds, positions in a row whole seconds (to the
// nearest), as the log counts its durations; so a row is a whole number of
// seconds long, and its seconds fill it exactly.
#include <cstdint>

#include "base/DateTime.h"

namespace kairon {

class TRowGrid {
public:
    // An interval shorter than a second, or one that is not a whole number
    // of seconds (to the millisecond), raises ETemplateError.
    explicit TRowGrid(TDateTime interval);

    int64_t RowSeconds() const { return rowSeconds_; }
    int64_t IntervalMs() const { return rowSeconds_ * 1000; }
    // The start of the row that holds the moment Ms.
    int64_t RowStartMs(int64_t ms) const;

    // Hands Take(rowStartMs, seconds) the part of Seconds that each row gets
    // when they are laid from OffsetSeconds into the row at RowStartMs on,
    // row by row in time order; the first part, and the last, may be 0.
    template <typename TakeFn>
    void Spread(int64_t rowStartMs, int64_t offsetSeconds, int64_t seconds, TakeFn take) const {
        int64_t room = rowSeconds_ - offsetSeconds;
        while (seconds > room) {
            take(rowStartMs, room);
            seconds -= room;
            rowStartMs += IntervalMs();
            room = rowSeconds_;
        }
        take(rowStartMs, seconds);
    }

    // Spread of a record of Seconds that starts at StartMs.
    template <typename TakeFn>
    void SpreadRecord(int64_t startMs, int64_t seconds, TakeFn take) const {
        const int64_t rowStartMs = RowStartMs(startMs);
        Spread(rowStartMs, OffsetSeconds(rowStartMs, startMs), seconds, take);
    }

private:
    // The seconds from RowStartMs to Ms, to the nearest, at most a row.
    int64_t OffsetSeconds(int64_t rowStartMs, int64_t ms) const;

    int64_t rowSeconds_;
};

}  // namespace kairon

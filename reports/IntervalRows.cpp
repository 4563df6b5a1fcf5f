#include "reports/IntervalRows.h"

#include <cmath>

#include "reports/ReportTexts.h"
#include "reports/RowPercents.h"
#include "reports/TemplateErrors.h"

namespace kairon {

namespace {



}  // namespace

TIntervalRows::TIntervalRows(TDateTime reportStart, TDateTime interval) {
    if (!std::isfinite(interval) || DaysToSeconds(interval) < 1)
        throw ETemplateError(QStringLiteral("The interval is shorter than a second"));
    capacity_ = DaysToSeconds(interval);
    intervalMs_ = DaysToMilliseconds(interval);
    const int64_t alignedMs = DaysToMilliseconds(reportStart) / intervalMs_ * intervalMs_;
    Rows->Items.push_back({MillisecondsToDays(alignedMs), alignedMs, 0, 0});
}

void TIntervalRows::Add(TDateTime startTime, int32_t duration) {
    Total += duration;
    const int64_t startMs = DaysToMilliseconds(startTime);
    if (Rows->Items.back().StartMs > startMs) return;
    while (Rows->Items.back().StartMs + intervalMs_ < startMs) AppendRow();
    int64_t remaining = duration;
    while (capacity_ < Rows->Items.back().Seconds + remaining) {
        TRepStr06& last = Rows->Items.back();
        remaining -= capacity_ - last.Seconds;
        last.Seconds = capacity_;
        AppendRow();
    }
    Rows->Items.back().Seconds += remaining;
}

void TIntervalRows::SetPercents() { SetPercentsOfFullest(Rows->Items); }

void TIntervalRows::AppendRow() {
    if (Rows->Count() >= kMaxIntervalRows) throw ETemplateError(QStringLiteral("The report needs too many intervals"));
    const int64_t startMs = Rows->Items.back().StartMs + intervalMs_;
    Rows->Items.push_back({MillisecondsToDays(startMs), startMs, 0, 0});
}

}  // namespace kairon

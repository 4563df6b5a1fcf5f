#include "reports/Timeline.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/PrjElement.h"
#include "reports/ReportTexts.h"
#include "reports/RowPercents.h"
#include "reports/TemplateErrors.h"

namespace kairon {

namespace {

const QString kGapName = QStringLiteral("nothing");

int CappedPercent(double percent) {
    return percent > 100 ? 100 : static_cast<int>(std::trunc(percent));
}

// Each project (and the gap) keeps its own account of the shares of its
// segments under 1 %, so that a long row of short stretches (a day of
// switching windows, in one-day rows) shows each project as much as it
// worked: whenever a project's account passes 1 %, its segment stays with
// 1 %. A segment of at least 1 % takes what its project's account holds.
void SetRowPercents(std::vector<TRepSegm>& segments, int64_t rowSeconds) {
    size_t kept = 0;  // the kept segments, moved to the front
    std::unordered_map<const TPrjElement*, double> tinyShares;
    for (TRepSegm& segment : segments) {
        const double percent = static_cast<double>(segment.Seconds) * 100.0 / static_cast<double>(rowSeconds);
        double& account = tinyShares[segment.Project];
        if (percent >= 1) {
            segment.Percent = CappedPercent(percent + account);
            account = 0;
        } else {
            account += percent;
            if (!(account > 1)) continue;
            segment.Percent = 1;
            account -= 1;
        }
        if (kept > 0 && segments[kept - 1].Project == segment.Project) {
            segments[kept - 1].Percent += segment.Percent;
        } else {
            if (&segments[kept] != &segment) segments[kept] = std::move(segment);
            ++kept;
        }
    }
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(kept), segments.end());
}

}  // namespace

TTimeline::TTimeline(TDateTime reportStart, TDateTime interval)
    : rowSeconds_(DaysToSeconds(interval)), intervalMs_(DaysToMilliseconds(interval)) {
    if (rowSeconds_ < 1) throw ETemplateError(QStringLiteral("The interval is shorter than a second"));
    AppendRow(DaysToMilliseconds(reportStart) / intervalMs_ * intervalMs_);
}

void TTimeline::AppendRow(int64_t startMs) {
    TRepString row;
    // Rows tend to hold as many segments as the one before.
    if (!Rows->Items.empty()) row.Segments->Items.reserve(LastRow().Segments->Items.size());
    row.StartMs = startMs;
    row.Start = MillisecondsToDays(startMs);
    Rows->Items.push_back(std::move(row));
}

int64_t TTimeline::FillPointMs() {
    const auto& segments = LastRow().Segments->Items;
    return segments.empty() ? LastRow().StartMs : segments.back().StartMs;
}

int64_t TTimeline::FillSeconds() {
    const auto& segments = LastRow().Segments->Items;
    return segments.empty() ? 0 : segments.back().Seconds;
}

void TTimeline::AddGap(int64_t seconds) {
    const int64_t startMs = FillPointMs() + FillSeconds() * 1000;
    LastRow().Segments->Items.push_back({0, 0, nullptr, startMs});
    AddTime(seconds);
}

void TTimeline::AddTime(int64_t seconds) {
    while (rowSeconds_ < LastRow().Filled + seconds) {
        TRepString& row = LastRow();
        const int64_t room = rowSeconds_ - row.Filled;
        seconds -= room;
        TRepSegm& last = row.Segments->Items.back();
        if (last.Project) row.Active += room;
        row.Filled += room;
        last.Seconds += room;
        const TRepSegm continued{0, 0, last.Project, row.StartMs + intervalMs_};
        AppendRow(continued.StartMs);
        LastRow().Segments->Items.push_back(continued);
    }
    TRepString& row = LastRow();
    TRepSegm& last = row.Segments->Items.back();
    if (last.Project) row.Active += seconds;
    row.Filled += seconds;
    last.Seconds += seconds;
}

void TTimeline::AddRecord(TDateTime startTime, int32_t duration, TPrjElement* project) {
    if (!project) return;
    const int64_t startMs = DaysToMilliseconds(startTime);
    if (FillPointMs() > startMs) return;
    Total += duration;
    while (LastRow().StartMs + intervalMs_ < startMs) {
        if (LastRow().Filled < rowSeconds_) AddGap(rowSeconds_ - LastRow().Filled);
        AppendRow(LastRow().StartMs + intervalMs_);
    }
    const int64_t gap = std::llround(static_cast<double>(startMs - FillPointMs()) / 1000.0) - FillSeconds();
    if (gap > 0) AddGap(gap);
    // A row without segments starts a segment of its own: the last segment
    // of the row before ends where that row does, not where this one starts.
    const auto& segments = LastRow().Segments->Items;
    if (segments.empty() || segments.back().Project != project)
        LastRow().Segments->Items.push_back({0, 0, project, startMs});
    AddTime(duration);
}

void TTimeline::SetPercents() {
    for (TRepString& row : Rows->Items) SetRowPercents(row.Segments->Items, rowSeconds_);
}

void TTimeline::CorrectIt() {
    AddGap(rowSeconds_ - LastRow().Filled);
    TRepSegm& last = LastRow().Segments->Items.back();
    last.Percent = SharePercent(last.Seconds, rowSeconds_);
}

const QString& TTimeline::NameOf(TPrjElement* project) {
    if (!project) return kGapName;
    auto found = names_.find(project);
    if (found == names_.end()) found = names_.emplace(project, project->GetShowAs()).first;
    return found->second;
}

}  // namespace kairon

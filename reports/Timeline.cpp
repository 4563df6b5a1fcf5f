#include "reports/Timeline.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/PrjElement.h"
#include "reports/ReportTexts.h"

namespace kairon {

namespace {

const QString kGapName = QStringLiteral("nothing");

// What a project's (or the gap's) segments have not shown yet of its
// share, counted in units of 1/RowSeconds point, and its last segment.
struct TShareAccount {
    int64_t carry = 0;
    size_t lastSegment = 0;
};

// Whole points carried per project: each segment shows the whole points of
// its share plus its project's carry, and passes on the rest. So a project
// of short stretches (a day of switching windows, in one-day rows) still
// shows what it worked once its carry makes a point, and its points never
// fall a point behind its share. What the carries hold together is given
// back, a point each, to the projects that carry most, until the row shows
// its share of the row to the nearest point: 100 when it is full.
void SetRowPercents(std::vector<TRepSegm>& segments, int64_t rowSeconds, int64_t filled) {
    std::vector<TShareAccount> accounts;
    std::unordered_map<const TPrjElement*, size_t> accountOf;
    int64_t shown = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        TRepSegm& segment = segments[i];
        const auto [found, added] = accountOf.try_emplace(segment.Project, accounts.size());
        if (added) accounts.emplace_back();
        TShareAccount& account = accounts[found->second];
        const int64_t units = segment.Seconds * 100 + account.carry;
        segment.Percent = static_cast<int>(units / rowSeconds);
        account.carry = units % rowSeconds;
        account.lastSegment = i;
        shown += segment.Percent;
    }
    const int64_t rowShare = (filled * 200 + rowSeconds) / (rowSeconds * 2);
    std::vector<size_t> byCarry(accounts.size());
    std::iota(byCarry.begin(), byCarry.end(), size_t{0});
    std::stable_sort(byCarry.begin(), byCarry.end(),
                     [&](size_t a, size_t b) { return accounts[a].carry > accounts[b].carry; });
    for (size_t k = 0; k < byCarry.size() && shown < rowShare && accounts[byCarry[k]].carry > 0;
         ++k) {
        ++segments[accounts[byCarry[k]].lastSegment].Percent;
        ++shown;
    }

    size_t kept = 0;  // the segments with a point, moved to the front
    for (TRepSegm& segment : segments) {
        if (segment.Percent < 1) continue;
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

TTimeline::TTimeline(TDateTime reportStart, TDateTime interval) : grid_(interval) {
    AppendRow(grid_.RowStartMs(DaysToMilliseconds(reportStart)));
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
    grid_.Spread(LastRow().StartMs, LastRow().Filled, seconds,
                 [this](int64_t rowStartMs, int64_t part) {
                     if (rowStartMs != LastRow().StartMs) {
                         // The last segment goes on at the start of the next row.
                         TPrjElement* project = LastRow().Segments->Items.back().Project;
                         AppendRow(rowStartMs);
                         LastRow().Segments->Items.push_back({0, 0, project, rowStartMs});
                     }
                     TRepString& row = LastRow();
                     TRepSegm& last = row.Segments->Items.back();
                     if (last.Project) row.Active += part;
                     row.Filled += part;
                     last.Seconds += part;
                 });
}

void TTimeline::AddRecord(TDateTime startTime, int32_t duration, TPrjElement* project) {
    if (!project) return;
    const int64_t startMs = DaysToMilliseconds(startTime);
    if (FillPointMs() > startMs) return;
    Total += duration;
    const int64_t rowStartMs = grid_.RowStartMs(startMs);
    while (LastRow().StartMs < rowStartMs) {
        if (LastRow().Filled < RowSeconds()) AddGap(RowSeconds() - LastRow().Filled);
        AppendRow(LastRow().StartMs + grid_.IntervalMs());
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
    for (TRepString& row : Rows->Items)
        SetRowPercents(row.Segments->Items, RowSeconds(), row.Filled);
}

void TTimeline::CorrectIt() {
    AddGap(RowSeconds() - LastRow().Filled);
    auto& segments = LastRow().Segments->Items;
    int shown = 0;
    for (auto segment = segments.begin(); segment + 1 != segments.end(); ++segment)
        shown += segment->Percent;
    segments.back().Percent = std::max(0, 100 - shown);
}

const QString& TTimeline::NameOf(TPrjElement* project) {
    if (!project) return kGapName;
    auto found = names_.find(project);
    if (found == names_.end()) found = names_.emplace(project, project->GetShowAs()).first;
    return found->second;
}

}  // namespace kairon

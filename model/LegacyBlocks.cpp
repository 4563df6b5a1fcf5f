/*
 * Works out the budget settings in effect for a tree entry, reads the three blocks of the oldest
 * record version, and derives an entry's cost and progress percent. Each getter of TProjectParams
 * goes through Inherited, which walks up the owner's parent chain. TPrjInformation combines those
 * getters with the owner's Statistics (ActiveSeconds, FirstUse) and Now(). The LoadFromStream
 * methods read their fields in a fixed order that must match the stored layout.
 */
#include "model/LegacyBlocks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Assert.h"
#include "base/Clock.h"
#include "base/Durations.h"
#include "model/PrjElement.h"
#include "model/StringCodec.h"

namespace kairon {

namespace {

// Whole percent of Value, cut toward zero and kept inside the int32 range.
int32_t TruncPercent(double value) {
    // NaN fails both range comparisons below, and casting it to an integer is undefined, so it is
    // caught first.
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    // Converting a double outside the int32 range is undefined, so out-of-range values are clamped
    // instead; for example, 1e12 gives the int32 maximum.
    if (value <= kLow) return std::numeric_limits<int32_t>::min();
    if (value >= kHigh) return std::numeric_limits<int32_t>::max();
    // A value of 49.9 gives 49, and -49.9 gives -49.
    return static_cast<int32_t>(std::trunc(value));
}

}  // namespace

// The walk starts at the owner and stops at the first entry whose inherit flag is off or that has
// no parent, then returns that entry's own field. For example, if the node inherits and its parent
// has InheritRate off with HourlyRate 10, the result is 10 after one step.
template <typename T>
T TProjectParams::Inherited(bool TProjectParams::*inherit, T TProjectParams::*own) const {
    const TPrjElement* node = &owner_;
    const int limit = owner_.WalkLimit();
    for (int steps = 0;; ++steps) {
        const TProjectParams& params = node->Params;
        // A root answers with its own value even when its inherit flag is on.
        if (!(params.*inherit) || node->Parent == nullptr) return params.*own;
        // A self-parent is caught at once, and a longer loop is caught once steps reaches
        // WalkLimit.
        KAIRON_ASSERT(node->Parent != node && steps < limit, "Circular parents");
        node = node->Parent;
    }
}

// Each use flag shares its inherit flag with its amount (InheritBudget, InheritDeadline,
// InheritHours), so both always come from the same entry. InheritOther is read by none of these
// getters.
bool TProjectParams::GetUseBudget() const {
    return Inherited(&TProjectParams::InheritBudget, &TProjectParams::UseBudget);
}
float TProjectParams::GetBudget() const {
    return Inherited(&TProjectParams::InheritBudget, &TProjectParams::Budget);
}
bool TProjectParams::GetUseDeadline() const {
    return Inherited(&TProjectParams::InheritDeadline, &TProjectParams::UseDeadline);
}
TDateTime TProjectParams::GetDeadline() const {
    return Inherited(&TProjectParams::InheritDeadline, &TProjectParams::Deadline);
}
bool TProjectParams::GetUseHoursLimit() const {
    return Inherited(&TProjectParams::InheritHours, &TProjectParams::UseHoursLimit);
}
int32_t TProjectParams::GetPlannedHours() const {
    return Inherited(&TProjectParams::InheritHours, &TProjectParams::PlannedHours);
}
float TProjectParams::GetHourlyRate() const {
    return Inherited(&TProjectParams::InheritRate, &TProjectParams::HourlyRate);
}

void TProjectParams::LoadFromStream(TBinaryReader& in) {
    // Any nonzero byte counts as true.
    const auto flag = [&in] { return in.ReadUInt8() != 0; };
    // The order must match the 33-byte layout: 8 flag bytes, then 4+4+4+8+4+1. Swapping two reads
    // shifts every later field.
    InheritRate = flag();
    InheritHours = flag();
    InheritBudget = flag();
    InheritDeadline = flag();
    InheritOther = flag();
    UseHoursLimit = flag();
    UseBudget = flag();
    UseDeadline = flag();
    HourlyRate = in.ReadFloat();
    PlannedHours = in.ReadInt32();
    Budget = in.ReadFloat();
    Deadline = in.ReadDouble();
    Threshold = in.ReadInt32();
    LegacyFlag = in.ReadUInt8();
}

void TCountingRules::LoadFromStream(TBinaryReader& in) {
    // The 6 passive flags come first, then the 2 own flags, then the int32, for 12 bytes in all.
    for (uint8_t& flag : PassiveParams.Flags) flag = in.ReadUInt8();
    for (uint8_t& flag : Flags) flag = in.ReadUInt8();
    Value = in.ReadInt32();
}

void TWindowsList::LoadFromStream(TBinaryReader& in) {
    // Clearing first means a negative or zero count leaves the list empty. A read error partway
    // through keeps the pairs read before it.
    Clear();
    // One pair at a time: a wrong count ends in a read error, not in a huge
    // allocation.
    const int32_t count = in.ReadInt32();
    for (int32_t i = 0; i < count; ++i) {
        TWindowElement item;
        item.Text = LoadStringFromStream(in);
        item.Value = in.ReadInt32();
        Items.push_back(std::move(item));
    }
}

int32_t TPrjInformation::GetActiveSeconds() const { return owner_.Statistics.ActiveSeconds.load(); }

QString TPrjInformation::GetActiveTimeText() const {
    return SecondsToStr(GetActiveSeconds(), true);
}

// A nonzero hourly rate decides the cost alone; for example, 20 per hour for 5400 s gives
// 20*5400/3600 = 30. Otherwise the budget must be on. An hours limit spreads the budget over the
// planned hours: 100/(10*3600)*9000 = 25.
float TPrjInformation::GetCost() const {
    const TProjectParams& params = owner_.Params;
    const double seconds = GetActiveSeconds();
    const double rate = params.GetHourlyRate();
    if (rate != 0) return static_cast<float>(rate * seconds / 3600);
    if (!params.GetUseBudget()) return 0;

    const double budget = params.GetBudget();
    double cost = 0;
    if (params.GetUseHoursLimit()) {
        const int32_t planned = params.GetPlannedHours();
        // Zero planned hours gives 0 instead of an infinite cost.
        cost = planned == 0 ? 0 : budget / (planned * 3600.0) * seconds;
    }
    // The deadline assigns the cost rather than adding to it, so it replaces the hours-limit
    // result when both are on. For example, whole days 45287 to 45297 are 10 days; with 5 days
    // gone, 100/10*5 = 50.
    if (params.GetUseDeadline()) {
        // The budget is spread over the whole days from the first use to the
        // deadline. A deadline on the day of the first use leaves no days:
        // nothing is charged rather than dividing by zero.
        const double firstDay = Trunc(owner_.Statistics.FirstUse);
        const double days = Trunc(params.GetDeadline()) - firstDay;
        cost = days == 0 ? 0 : budget / days * (Trunc(Now()) - firstDay);
    }
    return static_cast<float>(cost);
}

// Progress is the largest percent among the measures that are on, and it never drops below 0.
int32_t TPrjInformation::GetProgressPercent() const {
    const TProjectParams& params = owner_.Params;
    int32_t progress = 0;
    if (params.GetUseHoursLimit()) {
        const int32_t planned = params.GetPlannedHours();
        const double seconds = GetActiveSeconds();
        // For example, 10 planned hours and 18000 s give 100/10*18000/3600 = 50.
        const int32_t p = planned == 0 ? 0 : TruncPercent(100.0 / planned * seconds / 3600);
        progress = std::max(progress, p);
    }
    if (params.GetUseBudget()) {
        const double budget = params.GetBudget();
        // This uses GetCost, so a cost from the hourly rate also counts against the budget.
        const int32_t p = budget == 0 ? 0 : TruncPercent(100.0 / budget * GetCost());
        progress = std::max(progress, p);
    }
    if (params.GetUseDeadline()) {
        const TDateTime firstUse = owner_.Statistics.FirstUse;
        const double span = params.GetDeadline() - firstUse;
        // Unlike the cost, this uses exact times, not whole days. A first use 0.25 days before now
        // and a deadline 0.25 after give 50, even though the cost is 0.
        const int32_t p = span == 0 ? 0 : TruncPercent(100.0 / span * (Now() - firstUse));
        progress = std::max(progress, p);
    }
    return progress;
}

}  // namespace kairon

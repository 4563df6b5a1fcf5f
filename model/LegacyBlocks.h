#pragma once
// Budget settings, derived cost and progress, and the settings of an older
// design that every tree entry still carries. Projects made by this program
// keep the defaults, so their cost and progress are 0; only entries read
// from the oldest record version carry other values.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "base/BinaryStream.h"
#include "base/DateTime.h"

namespace kairon {

class TPrjElement;

// Budget settings. Every value whose inherit flag is on comes from the
// parent entry, up to the first entry that has the flag off or no parent.
class TProjectParams {
public:
    explicit TProjectParams(const TPrjElement& owner) : owner_(owner) {}
    TProjectParams(const TProjectParams&) = delete;
    TProjectParams& operator=(const TProjectParams&) = delete;

    bool UseDeadline = false;
    bool UseBudget = false;
    bool UseHoursLimit = false;
    int32_t PlannedHours = 0;
    int32_t Threshold = 90;  // kept, no behaviour
    float Budget = 0;
    float HourlyRate = 0;
    TDateTime Deadline = 0;
    bool InheritBudget = true;
    bool InheritDeadline = true;
    bool InheritOther = true;  // kept, no behaviour
    bool InheritHours = true;
    bool InheritRate = true;
    uint8_t LegacyFlag = 0;  // kept, no behaviour

    // The values in effect for the owner entry. They fail the assertion
    // "Circular parents" when the parent chain loops.
    bool GetUseBudget() const;
    float GetBudget() const;
    bool GetUseDeadline() const;
    TDateTime GetDeadline() const;
    bool GetUseHoursLimit() const;
    int32_t GetPlannedHours() const;
    float GetHourlyRate() const;

    // The 33-byte block of the oldest record version: the inherit flags
    // Rate, Hours, Budget, Deadline, Other, the use flags HoursLimit,
    // Budget, Deadline (a byte each), HourlyRate f32, PlannedHours i32,
    // Budget f32, Deadline f64, Threshold i32, LegacyFlag byte. Never
    // written.
    void LoadFromStream(TBinaryReader& in);

private:
    template <typename T>
    T Inherited(bool TProjectParams::*inherit, T TProjectParams::*own) const;

    const TPrjElement& owner_;
};

// Cost and progress of the owner entry, derived from its budget settings
// and its active seconds.
class TPrjInformation {
public:
    explicit TPrjInformation(const TPrjElement& owner) : owner_(owner) {}
    TPrjInformation(const TPrjInformation&) = delete;
    TPrjInformation& operator=(const TPrjInformation&) = delete;

    float GetCost() const;
    int32_t GetProgressPercent() const;
    int32_t GetActiveSeconds() const;
    // The active seconds as hours, minutes and seconds ("1:02:05").
    QString GetActiveTimeText() const;

private:
    const TPrjElement& owner_;
};

// Settings of an older design; nothing reads them.
class TPassiveParams {
public:
    explicit TPassiveParams(const TPrjElement& owner) : Owner(owner) {}
    TPassiveParams(const TPassiveParams&) = delete;
    TPassiveParams& operator=(const TPassiveParams&) = delete;

    const TPrjElement& Owner;
    std::array<uint8_t, 6> Flags{1, 1, 1, 1, 0, 1};
};

class TCountingRules {
public:
    explicit TCountingRules(const TPrjElement& owner) : Owner(owner), PassiveParams(owner) {}
    TCountingRules(const TCountingRules&) = delete;
    TCountingRules& operator=(const TCountingRules&) = delete;

    const TPrjElement& Owner;
    TPassiveParams PassiveParams;
    std::array<uint8_t, 2> Flags{1, 0};
    int32_t Value = 180;

    // The 12-byte block of the oldest record version: the six flags of
    // PassiveParams, then the two flags and the int32 Value. Never written.
    void LoadFromStream(TBinaryReader& in);
};

struct TWindowElement {
    QString Text;
    int32_t Value = 0;
};

class TWindowsList {
public:
    std::vector<TWindowElement> Items;

    void Clear() { Items.clear(); }
    // Clear, then an int32 count and that many pairs of a string and an
    // int32 (the block of the oldest record version). Never written.
    void LoadFromStream(TBinaryReader& in);
};

}  // namespace kairon

/*
 * Keeps the seven-day ring and the statistics block. T7Days holds daily totals newest first;
 * TDynamicData holds the live counter and the figures computed from the log. Both read and write
 * their fields in the fixed order of the stored block. Loading starts with Init, so any field that
 * a shorter block version lacks comes out as 0 rather than as what an earlier read left.
 */
#include "model/Statistics.h"

#include <cmath>

namespace kairon {

void T7Days::Clear() {
    Days.fill(0);
    Seconds.fill(0);
}

void T7Days::Put(int32_t seconds, TDateTime date) {
    const double day = std::trunc(date);
    // Days[0] is the newest day, so a date before it is dropped; in an empty ring Days[0] is 0 and
    // any later day passes.
    if (day < Days[0]) return;
    // Only a new day shifts the ring; the same day again overwrites slot 0 in place.
    if (day != Days[0]) {
        for (int i = kDays - 1; i > 0; --i) {
            Days[i] = Days[i - 1];
            Seconds[i] = Seconds[i - 1];
        }
    }
    Days[0] = static_cast<int32_t>(day);
    Seconds[0] = seconds;
}

int32_t T7Days::AveragePerDay() const {
    int64_t sum = 0;
    for (int32_t s : Seconds) sum += s;
    // The oldest used slot is the last one whose day is not 0. With days D+2 and D holding 50 and
    // 100, the span is 3 and the average 150 / 3 = 50, so the day between counts with 0 seconds.
    int oldest = 0;
    for (int i = 0; i < kDays; ++i)
        if (Days[i] != 0) oldest = i;
    const int64_t span = int64_t{Days[0]} - Days[oldest] + 1;
    // An empty ring gives span 1 and sum 0; only days out of order, as from a damaged file, make
    // the span 0 or negative.
    if (span <= 0) return 0;
    return static_cast<int32_t>(sum / span);
}

void T7Days::LoadFromStream(TBinaryReader& in) {
    for (int32_t& day : Days) day = in.ReadInt32();
    for (int32_t& seconds : Seconds) seconds = in.ReadInt32();
}

void T7Days::SaveToStream(TBinaryWriter& out) const {
    for (int32_t day : Days) out.WriteInt32(day);
    for (int32_t seconds : Seconds) out.WriteInt32(seconds);
}

void TDynamicData::Init() {
    ActiveSeconds = 0;
    Reserved1 = 0;
    Reserved2 = 0;
    Reserved3 = 0;
    Clear();
    Tag = kBlockTagVersion2;
}

void TDynamicData::Clear() {
    FirstUse = 0;
    LastUse = 0;
    ComputedOn = 0;
    RecordCount = 0;
    TotalSeconds = 0;
    YesterdaySeconds = 0;
    LastLogIndex = 0;
    Reserved4 = 0;
    Days.Clear();
}

void TDynamicData::AssignComputed(const TDynamicData& source) {
    FirstUse = source.FirstUse;
    LastUse = source.LastUse;
    ComputedOn = source.ComputedOn;
    RecordCount = source.RecordCount;
    TotalSeconds = source.TotalSeconds;
    YesterdaySeconds = source.YesterdaySeconds;
    LastLogIndex = source.LastLogIndex;
    Reserved4 = source.Reserved4;
    Days = source.Days;
}

void TDynamicData::LoadFromStream(TBinaryReader& in) {
    Init();
    const qint64 start = in.Pos();
    // These four bytes are only a peek: when they are neither tag, the reader goes back so that
    // they are read again as the start of FirstUse.
    Tag = static_cast<uint32_t>(in.ReadInt32());
    if (Tag != kBlockTagVersion1 && Tag != kBlockTagVersion2) {
        in.Seek(start);
        Tag = kBlockTagUntagged;
    }
    FirstUse = in.ReadDouble();
    ActiveSeconds = in.ReadInt32();
    Reserved1 = in.ReadInt32();
    Reserved2 = in.ReadInt32();
    Reserved3 = in.ReadInt32();
    if (Tag == kBlockTagUntagged) return;

    LastUse = in.ReadDouble();
    ComputedOn = in.ReadDouble();
    LastLogIndex = in.ReadInt32();
    TotalSeconds = in.ReadInt32();
    YesterdaySeconds = in.ReadInt32();
    Reserved4 = in.ReadInt32();
    RecordCount = in.ReadInt32();
    if (Tag == kBlockTagVersion2) Days.LoadFromStream(in);
}

void TDynamicData::SaveToStream(TBinaryWriter& out) {
    // Tag is set before writing so that afterwards it names the version just written.
    Tag = kBlockTagVersion2;
    out.WriteInt32(static_cast<int32_t>(Tag));
    out.WriteDouble(FirstUse);
    out.WriteInt32(ActiveSeconds.load());
    out.WriteInt32(Reserved1);
    out.WriteInt32(Reserved2);
    out.WriteInt32(Reserved3);
    out.WriteDouble(LastUse);
    out.WriteDouble(ComputedOn);
    out.WriteInt32(LastLogIndex);
    out.WriteInt32(TotalSeconds);
    out.WriteInt32(YesterdaySeconds);
    out.WriteInt32(Reserved4);
    out.WriteInt32(RecordCount);
    Days.SaveToStream(out);
}

}  // namespace kairon

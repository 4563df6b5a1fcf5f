#include "model/Statistics.h"

namespace kairon {

void T7Days::Clear() {
    Days.fill(0);
    Seconds.fill(0);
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

}  // namespace kairon

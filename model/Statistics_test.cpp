#include "model/Statistics.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

// The computation from the log starts with Clear while the activity thread
// goes on counting: the live counter must survive it, Init resets it too.
TEST(Statistics, ClearKeepsTheLiveCounterAndInitResetsIt) {
    TDynamicData data;
    data.ActiveSeconds = 42;
    data.Reserved1 = 1;
    data.Reserved3 = 3;
    data.FirstUse = 45000;
    data.LastUse = 45001;
    data.ComputedOn = 45002;
    data.RecordCount = 5;
    data.TotalSeconds = 6;
    data.YesterdaySeconds = 7;
    data.LastLogIndex = 8;
    data.Reserved4 = 9;
    data.Days.Days[0] = 45000;
    data.Days.Seconds[6] = 10;
    data.Tag = kBlockTagUntagged;

    data.Clear();
    EXPECT_EQ(data.ActiveSeconds.load(), 42);
    EXPECT_EQ(data.Reserved1, 1);
    EXPECT_EQ(data.Reserved3, 3);
    EXPECT_EQ(data.Tag, kBlockTagUntagged);
    for (double value : {data.FirstUse, data.LastUse, data.ComputedOn}) EXPECT_EQ(value, 0);
    for (int32_t value :
         {data.RecordCount, data.TotalSeconds, data.YesterdaySeconds, data.LastLogIndex,
          data.Reserved4, data.Days.Days[0], data.Days.Seconds[6]})
        EXPECT_EQ(value, 0);

    data.Init();
    EXPECT_EQ(data.ActiveSeconds.load(), 0);
    EXPECT_EQ(data.Reserved1, 0);
    EXPECT_EQ(data.Reserved3, 0);
    EXPECT_EQ(data.Tag, kBlockTagVersion2);
}

}  // namespace
}  // namespace kairon

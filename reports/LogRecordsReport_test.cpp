#include <gtest/gtest.h>

#include "reports/testing/ReportFixture.h"

namespace kairon {
namespace {

TEST(Report0Page, DescribesEachRecord) {
    ReportFixture f;
    f.WriteStandardLog();
    const QByteArray page = f.Run(
        "{ BeginReport0 CutBy: @@ }\r\n"
        "{ ItemAddDate }|{ ItemName }|{ ItemUnion }|{ ItemParent }|{ ItemComm }|{ ItemDur }|"
        "{ ItemTotalDur }\r\n"
        "@@ :ForEachRec }\r\n"
        "{ EndReport0 }end\r\n");
    EXPECT_EQ(page,
              "01.01.24 09:10|Writer|Website|WebsiteWebsite\\Clients||1:30:00|0:00:07\r\n"
              "01.01.24 10:40|Mail|Beta|BetaBeta||0:10:00|0:00:00\r\n"
              "01.01.24 11:00|loose|nil 2|nil 2||0:05:00|0:00:00\r\n"
              "01.01.24 12:00|Writer|Website|WebsiteWebsite\\Clients||0:20:00|0:00:00\r\n"
              "\r\nend\r\n");
}

}  // namespace
}  // namespace kairon

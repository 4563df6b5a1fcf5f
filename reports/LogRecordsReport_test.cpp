/*
 * Checks report 0 through whole template pages. The text captured between CutBy: @@ and
 * :ForEachRec is typed once per record, with the item words describing the record in hand.
 * NewTable? tells the template when to open a new table.
 */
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
    // Each line is one record of the standard log; the lone newline before end is the one typed
    // after the block that holds the replay.
    EXPECT_EQ(page,
              "01.01.24 09:10|Writer|Website|WebsiteWebsite\\Clients||1:30:00|0:00:07\r\n"
              "01.01.24 10:40|Mail|Beta|BetaBeta||0:10:00|0:00:00\r\n"
              "01.01.24 11:00|loose|nil 2|nil 2||0:05:00|0:00:00\r\n"
              "01.01.24 12:00|Writer|Website|WebsiteWebsite\\Clients||0:20:00|0:00:00\r\n"
              "\r\nend\r\n");
}

// A record of no entry types no row and is not counted.
TEST(Report0Page, ANewTableIsAskedForBeforeEveryTwoHundredthRowTyped) {
    ReportFixture f;
    TestBytes bytes;
    bytes.Header();
    // Records start one minute apart and last 60 seconds each; record 7 uses entry 9, so only 401
    // of the 402 records type a row.
    for (int i = 0; i < 402; ++i) bytes.Record(kFixtureDay + i * 60 / 86400.0, i == 7 ? 9 : 2, 60);
    f.OpenLog(bytes);
    const QByteArray page = f.Run(
        "{ BeginReport0 CutBy: @@ }\r\n"
        "{ NewTable? [IF] .( |) [THEN] }r\r\n"
        "@@ :ForEachRec }\r\n"
        "{ EndReport0 }end\r\n");
    QByteArray rows;
    // Typed rows are counted from 0, so rows 200 and 400 open the second and third group of 200,
    // and only they get the bar before them.
    for (int typed = 0; typed < 401; ++typed)
        rows += typed == 200 || typed == 400 ? "|r\r\n" : "r\r\n";
    EXPECT_EQ(page, rows + "\r\nend\r\n");
}

}  // namespace
}  // namespace kairon

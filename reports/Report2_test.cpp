// The timeline's words in template runs, and the shipped timeline page.
#include <gtest/gtest.h>

#include "base/testing/FixedClock.h"
#include "model/PrjElement.h"
#include "platform/testing/BuildTreePath.h"
#include "reports/testing/ReportFixture.h"

namespace kairon {
namespace {

// TypeModelText escapes the caption's &, <, > and quotes, while StringMoment's own <B> markup is
// typed unchanged. The half-hour record and the row's closing gap each get 50.00 percent.
TEST(Report2Page, NamesAreEscapedAndTheProgramsMarkupStays) {
    ReportFixture f;
    f.website->Caption = QStringLiteral("R&D <b>\"x\"</b>");
    TestBytes log;
    log.Header().Record(FixtureTime(0, 0), 2, 1800);
    f.OpenLog(log);
    // The only row: the project's segment, then the closing gap.
    EXPECT_EQ(f.Run("{ BeginReport2 CorrectIt StringsList FetchFirst StringMoment SPACE StringSumm SPACE "
                    "UnionsList FetchFirst UnionName SPACE UnionTime SPACE UnionPercent SPACE UnionColor }\r\n"
                    "{ UnionsList FetchNext UnionName SPACE UnionTime SPACE UnionPercent SPACE UnionColor }\r\n"
                    "{ LegendList FetchFirst LegName SPACE LegColor LegendList FetchNext LegName SPACE LegColor }\r\n"
                    "{ TotalUse EndReport2 }\r\n"),
              "<B>01.01.24</B> 0:30:00 R&amp;D &lt;b&gt;&quot;x&quot;&lt;/b&gt; 0:30:00 50.00 #33CC33\r\n"
              "nothing 0:30:00 50.00 #EAEAEA\r\n"
              "R&amp;D &lt;b&gt;&quot;x&quot;&lt;/b&gt; #33CC33nothing #EAEAEA\r\n"
              "0:30:00\r\n");
}

TEST(Report2Page, RecordsOfEntriesWithoutAProjectAreLeftOut) {
    ReportFixture f;
    TestBytes log;
    // The project entry itself has no project above it; "loose" neither.
    log.Header().Record(FixtureTime(9, 0), 1, 600).Record(FixtureTime(9, 10), 4, 600).Record(FixtureTime(9, 20), 5, 60);
    f.OpenLog(log);
    // Only record 5's 60 seconds belong to a project, so TotalUse is 0:01:00 and the first segment
    // of the first row is the gap called nothing.
    EXPECT_EQ(f.Run("{ BeginReport2 TotalUse SPACE StringsList FetchFirst UnionsList FetchFirst UnionName }\r\n"),
              "0:01:00 nothing\r\n");
}

TEST(Report2Page, AnIntervalShorterThanASecondEndsTheBlock) {
    ReportFixture f;
    f.WriteStandardLog();
    // 0.4 seconds expressed in days. The constructor fails, so neither ".( built)" nor the
    // report's words take effect, and TotalUse is unknown in the next block.
    f.reporter->Interval = 0.4 / 86400;
    const QByteArray page = f.Run("{ BeginReport2 .( built) }\r\n{ TotalUse }\r\n");
    EXPECT_FALSE(page.contains("built")) << page.constData();
    EXPECT_TRUE(page.contains("TotalUse -word not found.")) << page.constData();
}

TEST(Report2Page, ShippedTimelineOverTheFixture) {
    // Fixes Now two days after the fixture day so the period is reproducible, then compares the
    // shipped template's output byte for byte with the golden file.
    FixedClock clock(kFixtureDay + 2);
    ReportFixture f;
    f.WriteStandardLog();
    f.reporter->TemplateFile = BuildTreePath(KAIRON_SOURCE_DIR "/data/Templates/Timeline.tpl");
    f.reporter->MakeReport();
    const QByteArray page = ReadFileBytes(f.reporter->ResultFile);
    const QByteArray expected =
        ReadFileBytes(BuildTreePath(KAIRON_SOURCE_DIR "/reports/testing/Timeline.golden"));
    EXPECT_EQ(page, expected) << page.constData();
}

}  // namespace
}  // namespace kairon

/*
 * Tests how report 1 pours records into hourly buckets over a fixed period, how rows are padded
 * and given percents, how the bucket limit stops a report, and a one-line page.
 */
#include <gtest/gtest.h>

#include "model/PrjElement.h"
#include "reports/ProjectIntervalsReport.h"
#include "reports/testing/ReportFixture.h"

namespace kairon {
namespace {

class Report1Buckets : public testing::Test {
protected:
    // Report 1 over Records with an hourly interval from 09:00 to 23:00.
    std::unique_ptr<TReport1> Build(const TestBytes& records, TDateTime interval = 1.0 / 24) {
        f.OpenLog(records);
        TReporter& r = *f.reporter;
        r.UsePeriod = true;
        r.ReportStart = FixtureTime(9, 0);
        r.ReportEnd = FixtureTime(23, 0);
        r.Interval = interval;
        return std::make_unique<TReport1>(r);
    }
    static std::vector<int64_t> Seconds(const TRep1Rec1& row) {
        std::vector<int64_t> result;
        for (const TRep1Rec2& bucket : row.Buckets->Items) result.push_back(bucket.Seconds);
        return result;
    }

    ReportFixture f;
};

TEST_F(Report1Buckets, ARecordIsCutAtTheEndOfItsBucket) {
    TestBytes log;
    // A record from 09:10 lasting 5400 s runs to 10:40: 3000 s fall before 10:00 and 2400 s after.
    // The percents are 100 and 2400/3000 = 80.
    log.Header().Record(FixtureTime(9, 10), 2, 5400);
    auto report = Build(log);
    ASSERT_EQ(report->Rows->Count(), 1);
    EXPECT_EQ(Seconds(report->Rows->Items[0]), (std::vector<int64_t>{3000, 2400}));
    EXPECT_EQ(report->Rows->Items[0].Buckets->Items[1].Start, FixtureTime(9, 0) + 1.0 / 24);
    EXPECT_EQ(report->Rows->Items[0].Buckets->Items[0].Percent, 100);
    EXPECT_EQ(report->Rows->Items[0].Buckets->Items[1].Percent, 80);
}

TEST_F(Report1Buckets, AStartOnTheBoundaryBeginsThatBucket) {
    TestBytes log;
    // A record starting exactly at 10:00 opens the second bucket; it does not end the first.
    log.Header().Record(FixtureTime(9, 0), 2, 60).Record(FixtureTime(10, 0), 2, 60);
    auto report = Build(log);
    EXPECT_EQ(Seconds(report->Rows->Items[0]), (std::vector<int64_t>{60, 60}));
}

TEST_F(Report1Buckets, OverlappingRecordsBothCountWhereTheyRan) {
    TestBytes log;
    // The 7200 s from 09:00 fill both hours with 3600 s each; the 60 s at 09:30 overlap them and
    // are added to the first bucket, giving 3660.
    log.Header().Record(FixtureTime(9, 0), 2, 7200).Record(FixtureTime(9, 30), 2, 60);
    auto report = Build(log);
    EXPECT_EQ(report->Total, 7260);
    EXPECT_EQ(report->Rows->Items[0].Total, 7260);
    EXPECT_EQ(Seconds(report->Rows->Items[0]), (std::vector<int64_t>{3660, 3600}));
}

TEST_F(Report1Buckets, RowsGetTheSameNumberOfBuckets) {
    TestBytes log;
    // Mail's record at 13:30 falls in the 13:00 bucket, index 4, so Beta's row has five buckets;
    // Website's row is padded from one bucket to five.
    log.Header().Record(FixtureTime(9, 0), 2, 60).Record(FixtureTime(13, 30), 5, 60);
    auto report = Build(log);
    ASSERT_EQ(report->Rows->Count(), 2);
    EXPECT_EQ(report->Rows->Items[0].Buckets->Count(), 5);
    EXPECT_EQ(report->Rows->Items[1].Buckets->Count(), 5);
    EXPECT_EQ(report->Rows->Items[1].Name, "Beta");
}

TEST_F(Report1Buckets, ZeroSecondsGiveZeroPercents) {
    TestBytes log;
    log.Header().Record(FixtureTime(9, 0), 2, 0).Record(FixtureTime(11, 0), 2, 0);
    auto report = Build(log);
    // All seconds are 0, so the fullest bucket is 0 and every percent is 0.
    for (const TRep1Rec2& bucket : report->Rows->Items[0].Buckets->Items) EXPECT_EQ(bucket.Percent, 0);
}

TEST_F(Report1Buckets, TooManyIntervalsEndTheReportInsteadOfFillingTheMemory) {
    TestBytes log;
    // These intervals must cover the thirteen hours between the two records.
    log.Header().Record(FixtureTime(9, 0), 2, 60).Record(FixtureTime(22, 0), 2, 60);
    EXPECT_THROW(Build(log, 1.0 / 86400 / 100), ETemplateError);  // shorter than a millisecond
    EXPECT_THROW(Build(log, 1.0 / 86400 / 50), ETemplateError);   // 2 ms: 23 million intervals
}

TEST(Report1Page, AQuietPeriodGivesAPageThatSaysSo) {
    ReportFixture f;
    TestBytes log;
    log.Header().Record(FixtureTime(9, 0), 2, 0);
    f.OpenLog(log);
    // An interval of one day puts the whole fixture day into one bucket. Its zero seconds give
    // percent 0 and a rest of 100.
    f.reporter->Interval = 1;
    EXPECT_EQ(f.Run("{ BeginReport1 UnionsList FetchFirst PeriodsList FetchFirst PeriodStart SPACE "
                    "PeriodPercent "
                    "SPACE PeriodPercentO SPACE TotalUse EndReport1 }\r\n"),
              "01.01.24 0.00 100.00 0:00:00\r\n");
}

}  // namespace
}  // namespace kairon

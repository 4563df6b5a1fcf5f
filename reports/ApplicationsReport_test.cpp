/*
 * Checks with a table of cases over one fixed set of entries that the tally sums records by
 * application, ranks the lines against the busiest one, cuts them and warns about negative sums.
 * It then runs whole report templates through a fixture to check what the report words type,
 * including escaped names and the cut. It also checks that the words are gone after EndReport5.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/testing/RecordingUserMessages.h"
#include "model/PrjElement.h"
#include "reports/ApplicationsReport.h"
#include "reports/testing/ReportFixture.h"

namespace kairon {
namespace {

// Entries of the tally table, by label: two entries of one known
// application in two projects, a workspace application below the root, and
// unknown applications whose executable names differ in case.
class ApplicationEntries {
public:
    ApplicationEntries() {
        TPrjElement* website = tree.Add(kProjectElementID, tree.root, QStringLiteral("Website"));
        TPrjElement* beta = tree.Add(kProjectElementID, tree.root, QStringLiteral("Beta"));
        // The entry's own title differs from the library name, so the expected Writer lines show
        // that the name comes from the element.
        entries["writer@website"] = tree.Add(kTestSimpleAppID, website, QStringLiteral("My writer"));
        entries["writer@beta"] = tree.Add(kTestSimpleAppID, beta);
        entries["code"] = tree.Add(kTestWorkspaceAppID, tree.root);
        entries["Foo@website"] = Unknown(website, "Foo");
        entries["Foo@beta"] = Unknown(beta, "Foo");
        entries["foo"] = Unknown(beta, "foo");
        entries["bar"] = Unknown(beta, "bar");
        entries["baz"] = Unknown(beta, "baz");
    }

    // Unknown-application entries differ only in ExeName, which the tally uses to tell them apart.
    TPrjElement* Unknown(TPrjElement* parent, const char* exeName) {
        TPrjElement* node = tree.Add(kUnknownElementID, parent);
        node->ExeName = QString::fromUtf8(exeName);
        return node;
    }

    TestTree tree;
    std::map<std::string, TPrjElement*> entries;
};

struct Line {
    std::string name;
    int64_t seconds;
    int percent;
    bool operator==(const Line&) const = default;
};

// Lets gtest print a Line in failure messages instead of its raw bytes.
void PrintTo(const Line& line, std::ostream* out) {
    *out << "{" << line.name << ", " << line.seconds << ", " << line.percent << "}";
}

struct TallyCase {
    const char* title;
    std::vector<std::pair<std::string, int32_t>> records;
    int32_t keep;
    std::vector<Line> lines;
    int64_t total;
    int warnings;
};

// Worked cases: bar's 299 against Writer's 300 is 99.67 percent, kept as 99. In the negative case
// the total 100 - 50 - 1 = 49 still counts the negative records while their lines show 0.
TEST(ApplicationTally, SumsByApplicationAndRanksAgainstTheBusiestOne) {
    const std::vector<TallyCase> cases = {
        {"one known application in two projects gives one line named after the library",
         {{"writer@website", 90}, {"writer@beta", 30}},
         10,
         {{"Writer", 120, 100}},
         120,
         0},
        {"unknown applications are told apart by executable name, with case",
         {{"Foo@website", 60}, {"foo", 30}, {"Foo@beta", 60}},
         10,
         {{"Foo", 120, 100}, {"foo", 30, 25}},
         150,
         0},
        {"percents against the busiest application, truncated",
         {{"code", 100}, {"writer@beta", 300}, {"bar", 299}},
         10,
         {{"Writer", 300, 100}, {"bar", 299, 99}, {"Code", 100, 33}},
         699,
         0},
        {"the cut keeps the largest while the total covers all",
         {{"code", 10}, {"writer@beta", 50}, {"Foo@beta", 20}, {"bar", 40}, {"baz", 30}},
         3,
         {{"Writer", 50, 100}, {"bar", 40, 80}, {"baz", 30, 60}},
         150,
         0},
        {"no time at all gives percent 0",
         {{"code", 0}, {"bar", 0}},
         10,
         {{"Code", 0, 0}, {"bar", 0, 0}},
         0,
         0},
        {"a negative sum becomes 0 with a warning",
         {{"code", -50}, {"bar", 100}, {"baz", -1}},
         10,
         {{"bar", 100, 100}, {"Code", 0, 0}, {"baz", 0, 0}},
         49,
         2},
        {"only negative sums", {{"code", -50}}, 10, {{"Code", 0, 0}}, -50, 1},
        {"a result size of 0 keeps nothing", {{"code", 10}}, 0, {}, 10, 0},
        {"no records", {}, 10, {}, 0, 0},
    };
    for (const TallyCase& c : cases) {
        SCOPED_TRACE(c.title);
        // A fresh tree and message recorder for each case, so lines and warnings never carry over.
        ApplicationEntries tree;
        RecordingUserMessages messages;
        TApplicationTally tally;
        for (const auto& [label, seconds] : c.records) tally.Add(*tree.entries.at(label), seconds);
        tally.Finish(c.keep);
        std::vector<Line> lines;
        for (const TApplic05& each : tally.Applications)
            lines.push_back({each.Name.toStdString(), each.Seconds, each.Percent});
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(tally.Total, c.total);
        // ASSERT ends the whole test on a wrong count, so the remaining cases of the table then go
        // unchecked.
        ASSERT_EQ(messages.messages.size(), c.warnings);
        for (const auto& message : messages.messages) {
            EXPECT_EQ(message.caption, "Report05. Attention! error?");
            EXPECT_EQ(message.text, "sum < 0: this is strange...");
        }
    }
}

TEST(Report5Page, TypesEachApplicationWithItsShare) {
    ReportFixture f;
    TPrjElement* unknown = f.tree.Add(kUnknownElementID, f.beta);
    // Markup characters in the executable name check that ApplicName types it escaped for HTML.
    unknown->ExeName = QStringLiteral("<b>\"a&b\"");
    unknown->GUID = TestGuid(6);
    // A second unknown entry without an executable name; its 60 seconds fall below the cut of two
    // lines.
    f.tree.Add(kUnknownElementID, f.beta)->GUID = TestGuid(7);
    TestBytes log;
    log.Header()
        .Record(FixtureTime(9, 0), 2, 3600)
        .Record(FixtureTime(10, 0), 6, 1200)
        .Record(FixtureTime(10, 20), 4, 600)   // the same application below the root, in no project
        .Record(FixtureTime(10, 30), 9, 500)   // a deleted entry
        .Record(FixtureTime(10, 40), 7, 60)    // the smallest, cut away
        .Record(FixtureTime(11, 0), 5, 2400);  // the same application in another project
    f.OpenLog(log);
    f.reporter->ResultVal = 2;
    // Writer sums 3600 + 600 + 2400 = 6600 s, typed 1:50:00; the unknown entry's 1200 s is 18
    // percent of that, and 82 is the rest. The expected total 2:11:00 is 7860 s, the records less
    // the deleted entry's 500. After EndReport5 the report's words are gone, so the last TotalUse
    // is not found.
    EXPECT_EQ(f.Run("{ BeginReport5 ApplicList FetchFirst CutBy: @@ }\r\n"
                    "{ ApplicName }|{ ApplicSumm }|{ ApplicPercent }|{ ApplicPercentO }{ "
                    "ApplicList FetchNext }\r\n"
                    "@@ ApplicList DoUntilEOL }\r\n"
                    "{ ApplMaxCount SPACE TotalUse EndReport5 }\r\n"
                    "{ TotalUse }\r\n"),
              "Writer|1:50:00|100.00|0.00\r\n"
              "&lt;b&gt;&quot;a&amp;b&quot;|0:20:00|18.00|82.00\r\n"
              "\r\n"
              "2 2:11:00\r\n"
              "\r\nTotalUse -word not found. Use WORDS to print the recognized words.\r\n\r\n");
}

// A period with no records leaves the list empty: the loop types nothing, TotalUse types 0:00:00,
// and ApplicName on the empty list types nothing.
TEST(Report5Page, AnEmptyPeriodGivesAnEmptyList) {
    ReportFixture f;
    f.WriteStandardLog();
    f.reporter->UsePeriod = true;
    f.reporter->ReportStart = FixtureTime(20, 0);
    f.reporter->ReportEnd = FixtureTime(21, 0);
    f.reporter->ResultVal = 10;
    EXPECT_EQ(f.Run("{ BeginReport5 ApplicList CutBy: @@ }\r\n"
                    "{ ApplicName }{ ApplicList FetchNext }\r\n"
                    "@@ ApplicList DoUntilEOL }\r\n"
                    "{ TotalUse ApplicList FetchFirst ApplicName }after\r\n"),
              "\r\n0:00:00after\r\n");
}

}  // namespace
}  // namespace kairon

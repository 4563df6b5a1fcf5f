/*
 * Tests the projects-and-applications data and pages. A table of record sets is run through
 * TProjectAppsBuilder under both policies. Pages of reports 4 and 7 are then typed from small logs
 * over an extended fixture tree, and last come the two shipped templates. The tree adds a second
 * entry, a folder and a sub-project, so the nearest-project rule and the sorting can be seen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/testing/FixedClock.h"
#include "base/testing/RecordingUserMessages.h"
#include "model/PrjElement.h"
#include "platform/testing/BuildTreePath.h"
#include "reports/ProjectApps.h"
#include "reports/testing/ReportFixture.h"

namespace kairon {
namespace {

const QString kShipped = BuildTreePath(KAIRON_SOURCE_DIR "/data/Templates/");

// The report fixture with more entries:
//   Website: Writer, Editor (TestGuid(6)), Sub (project, TestGuid(8)): Tool (TestGuid(10))
//   Beta: Mail, Docs (folder): Viewer (TestGuid(7))
class AppsTree : public ReportFixture {
public:
    AppsTree() {
        // Website gains a second entry, so percents within a project differ from percents against
        // the largest entry.
        Entry(kTestSimpleAppID, website, "Editor", 6);
        // An entry under a folder still counts for Beta, the nearest project above it.
        TPrjElement* docs = tree.Add(kFolderElementID, beta, QStringLiteral("Docs"));
        Entry(kTestSimpleAppID, docs, "Viewer", 7);
        // A project inside Website: its entries count for Sub, not for Website.
        TPrjElement* sub = Entry(kProjectElementID, website, "Sub", 8);
        Entry(kTestSimpleAppID, sub, "Tool", 10);
    }

    // Finds the first element under the root with this caption. A missing caption fails the test
    // but returns the root, so the case loop goes on.
    TPrjElement* Named(const QString& caption) {
        std::vector<TPrjElement*> all;
        tree.project.GetElementChilds(tree.root, all);
        for (TPrjElement* node : all) {
            if (node->Caption == caption) return node;
        }
        ADD_FAILURE() << "no entry " << caption.toStdString();
        return tree.root;
    }
};

// "Project total: Entry seconds percent, ...; ...; total N"
std::string Describe(const TProjectAppsBuilder& built) {
    QString text;
    for (const TAplList& project : built.Unions->Items) {
        text += QStringLiteral("%1 %2:").arg(project.Name).arg(project.Total);
        QStringList applics;
        for (const TApplic& applic : project.Applics->Items)
            applics << QStringLiteral(" %1 %2 %3").arg(applic.Name).arg(applic.Seconds).arg(applic.Percent);
        text += applics.join(u',') + QStringLiteral("; ");
    }
    return (text + QStringLiteral("total %1").arg(built.Total)).toStdString();
}

// Each case holds the expected Describe text of both reports and the number of warnings report 4
// shows; report 7 keeps negatives and shows none.
struct BuildCase {
    const char* name;
    std::vector<std::pair<const char*, int32_t>> records;  // entry caption, seconds
    int32_t resultVal;
    const char* largestApplication;  // report 4
    int repairedEntries;             // report 4's warnings
    const char* ownProject;          // report 7
};

// Worked numbers, first case: Writer 600 is the largest entry, so report 4 gives 600, 300 and 150
// the percents 100, 50 and 25. Report 7 divides by the own project, so 600 and 300 of 900 give 66
// and 33 (truncated), and Mail is all of Beta. In the negative case report 7 gives Editor -100 of
// Website's 200, which is -50, and Mail -50 of Beta's -50, which is 100. A project total of 0
// gives 0 to every entry.
const BuildCase kBuildCases[] = {
    {"percents of the largest entry or of the own project",
     {{"Writer", 600}, {"Editor", 300}, {"Mail", 150}},
     10,
     "Website 900: Writer 600 100, Editor 300 50; Beta 150: Mail 150 25; total 1050",
     0,
     "Website 900: Writer 600 66, Editor 300 33; Beta 150: Mail 150 100; total 1050"},
    {"records of one entry add up; entries sorted, projects in first-met order",
     {{"Mail", 100}, {"Writer", 50}, {"Editor", 200}, {"Writer", 100}, {"Viewer", 100}},
     10,
     "Beta 200: Mail 100 50, Viewer 100 50; Website 350: Editor 200 100, Writer 150 75; total 550",
     0,
     "Beta 200: Mail 100 50, Viewer 100 50; Website 350: Editor 200 57, Writer 150 42; total 550"},
    {"the cut keeps the largest entries and the percents over all",
     {{"Editor", 300}, {"Writer", 600}, {"Mail", 150}},
     1,
     "Website 900: Writer 600 100; Beta 150: Mail 150 25; total 1050",
     0,
     "Website 900: Writer 600 66; Beta 150: Mail 150 100; total 1050"},
    {"entries outside every project and project entries themselves are ignored; a sub-project "
     "stands alone",
     {{"loose", 500}, {"Beta", 400}, {"Writer", 60}, {"Tool", 30}},
     10,
     "Website 60: Writer 60 100; Sub 30: Tool 30 50; total 90",
     0,
     "Website 60: Writer 60 100; Sub 30: Tool 30 100; total 90"},
    {"no time at all gives percent 0",
     {{"Writer", 0}, {"Mail", 0}},
     10,
     "Website 0: Writer 0 0; Beta 0: Mail 0 0; total 0",
     0,
     "Website 0: Writer 0 0; Beta 0: Mail 0 0; total 0"},
    {"a project whose entries cancel out",
     {{"Writer", 100}, {"Editor", -100}},
     10,
     "Website 0: Writer 100 100, Editor 0 0; total 0",
     1,
     "Website 0: Writer 100 0, Editor -100 0; total 0"},
    {"negative entries are repaired in one report and kept in the other",
     {{"Editor", -100}, {"Writer", 300}, {"Mail", -50}},
     10,
     "Website 200: Writer 300 100, Editor 0 0; Beta -50: Mail 0 0; total 150",
     2,
     "Website 200: Writer 300 100, Editor -100 -50; Beta -50: Mail -50 100; total 150"},
    {"no records", {}, 10, "total 0", 0, "total 0"},
};

TEST(ProjectAppsBuild, Table) {
    AppsTree f;
    for (const BuildCase& c : kBuildCases) {
        SCOPED_TRACE(c.name);
        // Each case runs under both policies with a fresh builder and a fresh message list, so
        // nothing carries over between runs.
        for (const TProjectAppsPolicy* policy : {&kReport04Policy, &kReport07Policy}) {
            const bool report4 = policy == &kReport04Policy;
            SCOPED_TRACE(report4 ? "report 4" : "report 7");
            RecordingUserMessages messages;
            TProjectAppsBuilder builder(*policy);
            // Records are added in the listed order, and that order sets the first-met order of
            // projects and entries.
            for (const auto& [caption, seconds] : c.records) builder.Add(f.Named(QString::fromUtf8(caption)), seconds);
            builder.Finish(c.resultVal, messages);
            EXPECT_EQ(Describe(builder), report4 ? c.largestApplication : c.ownProject);
            // ASSERT stops before the message texts are checked when the count is wrong.
            ASSERT_EQ(messages.messages.size(), report4 ? c.repairedEntries : 0);
            for (const auto& message : messages.messages) {
                EXPECT_EQ(message.caption, "Attention! error?");
                EXPECT_EQ(message.text, "sum < 0: this is strange...");
            }
        }
    }
}

// A page of the report over records of the fixture's day.
class ProjectAppsPage : public testing::Test {
protected:
    // ResultVal is set before Run, because the report is built when the template begins it.
    QByteArray Run(const TestBytes& records, const QByteArray& text, int32_t resultVal = 10) {
        f.OpenLog(records);
        f.reporter->ResultVal = resultVal;
        return f.Run(text);
    }

    AppsTree f;
};

TEST_F(ProjectAppsPage, NamesAreWholeAndEscapedInBothReports) {
    // Changed before the report is built, because names are copied when an entry is first met.
    f.Named("Editor")->Caption = QStringLiteral("R&D \"x\" <b>");
    TestBytes log;
    log.Header().Record(FixtureTime(9, 0), 6, 60);
    struct {
        const char* begin;
        const char* end;
        const char* page;
    } const cases[] = {
        {"BeginReport4", "EndReport4", "R&amp;D &quot;x&quot; &lt;b&gt;"},
        {"BeginReport7", "EndReport", "R&amp;D &quot;x&quot; &lt;b&gt;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.begin);
        const QByteArray text = QByteArray("{ ") + c.begin + " UnionsList FetchFirst ApplicList FetchFirst ApplicName " +
                                c.end + " }\r\n";
        // Both reports type the name with the ampersand, quotes and angle brackets escaped.
        EXPECT_EQ(Run(log, text), QByteArray(c.page) + "\r\n");
    }
}

TEST_F(ProjectAppsPage, WalksProjectsAndEntries) {
    TestBytes log;
    log.Header()
        .Record(FixtureTime(9, 0), 2, 3600)
        .Record(FixtureTime(9, 30), 6, 1800)
        .Record(FixtureTime(10, 0), 5, 900)
        .Record(FixtureTime(10, 30), 6, 65);
    // Two nested loops: the outer one walks the projects and the inner one walks the current
    // project's entries. Each border and each FetchNext block types its own newline.
    const QByteArray text =
        "{ BeginReport7 UnionsList FetchFirst CutBy: @@U@@ }\r\n"
        "{ UnionName } { UnionSumm }\r\n"
        "{ ApplicList FetchFirst CutBy: @@A@@ }\r\n"
        "{ ApplicName } { ApplicSumm } { ApplicPercent } { ApplicPercentO }{ ApplicList FetchNext }\r\n"
        "@@A@@ ApplicList DoUntilEOL }\r\n"
        "{ UnionsList FetchNext }\r\n"
        "@@U@@ UnionsList DoUntilEOL }\r\n"
        "{ ApplMaxCount } { TotalUse EndReport }\r\n";
    // ResultVal 1 keeps only Writer in Website, cutting Editor's 1865 s. Website's sum still keeps
    // 3600+1800+65 = 5465 s, which is 1:31:05. Writer's percent is 3600/5465 of its project, 65
    // after truncation, so its rest is 35. Mail is all of Beta's 900 s. The total of 6365 s is
    // 1:46:05.
    EXPECT_EQ(Run(log, text, 1).toStdString(),
              "Website 1:31:05\r\n"
              "Writer 1:00:00 65.00 35.00\r\n"
              "\r\n\r\n"  // the lines of the entries' border and of the project's FetchNext
              "Beta 0:15:00\r\n"
              "Mail 0:15:00 100.00 0.00\r\n"
              "\r\n\r\n"
              "\r\n"  // the projects' border line
              "1 1:46:05\r\n");
}

TEST_F(ProjectAppsPage, AnEmptyReportEndsOnlyTheBlockThatReadsIt) {
    TestBytes log;
    log.Header().Record(FixtureTime(9, 0), 4, 60);  // outside every project
    // No project gets a row, so FetchFirst on the empty list ends only the first block; the second
    // block still types the zero total.
    EXPECT_EQ(Run(log, "{ BeginReport4 UnionsList FetchFirst UnionName .( not reached) }{ TotalUse EndReport4 }\r\n"),
              "0:00:00\r\n");
}

TEST_F(ProjectAppsPage, TheEndWordTakesTheWordsOut) {
    TestBytes log;
    log.Header().Record(FixtureTime(9, 0), 2, 60);
    // After EndReport4 the report's words are gone, and report 7 never had EndReport4.
    EXPECT_TRUE(Run(log, "{ BeginReport4 EndReport4 TotalUse }\r\n").contains("TotalUse -word not found."));
    EXPECT_TRUE(Run(log, "{ BeginReport7 EndReport4 }\r\n").contains("EndReport4 -word not found."));
}

TEST_F(ProjectAppsPage, ANegativeEntryIsReportedToTheUser) {
    RecordingUserMessages messages;
    TestBytes log;
    log.Header().Record(FixtureTime(9, 0), 2, -30).Record(FixtureTime(9, 5), 6, 90);
    // Report 4 zeroes Writer's -30 s, but Website's sum keeps them: -30+90 is 60 s, shown as
    // 0:01:00, with one warning.
    EXPECT_EQ(Run(log, "{ BeginReport4 UnionsList FetchFirst UnionSumm EndReport4 }\r\n"), "0:01:00\r\n");
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Warning);
}

TEST(ProjectAppsShipped, ProjectsAppsOverTheFixture) {
    // The clock is fixed at two days after the fixture day, and the page must match the golden
    // file byte for byte.
    FixedClock clock(kFixtureDay + 2);
    ReportFixture f;
    f.WriteStandardLog();
    f.reporter->ResultVal = 10;
    f.reporter->TemplateFile = kShipped + "ProjectsApps.tpl";
    f.reporter->MakeReport();
    const QByteArray page = ReadFileBytes(f.reporter->ResultFile);
    const QByteArray expected =
        ReadFileBytes(BuildTreePath(KAIRON_SOURCE_DIR "/reports/testing/ProjectsApps.golden"));
    EXPECT_EQ(page, expected) << page.constData();
}

TEST(ProjectAppsShipped, ProjectsAppsShareListsEveryEntry) {
    AppsTree f;
    TestBytes log;
    // Writer 600 and Editor 200 make Website 800, so the expected 75 and 25 are shares of the
    // entries' own project; Mail's 60 s are all of Beta, giving 100.
    log.Header().Record(FixtureTime(9, 0), 2, 600).Record(FixtureTime(9, 10), 6, 200).Record(FixtureTime(9, 20), 5, 60);
    f.OpenLog(log);
    f.reporter->ResultVal = 10;
    f.reporter->TemplateFile = kShipped + "ProjectsAppsShare.tpl";
    f.reporter->MakeReport();
    const QByteArray page = ReadFileBytes(f.reporter->ResultFile);
    // A word the template uses but the report lacks would put this text into the page.
    EXPECT_FALSE(page.contains("word not found")) << page.constData();
    for (const char* expected :
         {">Website<", ">Writer<", "75.00%", ">Editor<", "25.00%", ">Beta<", ">Mail<", "100.00%"})
        EXPECT_TRUE(page.contains(expected)) << expected << "\n" << page.constData();
}

}  // namespace
}  // namespace kairon

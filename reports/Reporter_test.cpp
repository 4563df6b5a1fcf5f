/*
 * Tests the reporter end to end on a fixture log and project tree. Templates run through
 * MakeReport with a list report registered as number 9. The tests cover the period and selection
 * rules of ForEachLogRecord, abort through the progress callback, file errors that keep the old
 * result, runaway replays, and the clean start of each run. SetUp registers report 9 and TearDown
 * unregisters it, so the factory never outlives a test.
 */
#include "reports/Reporter.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <thread>

#include "model/PrjElement.h"
#include "reports/RealList.h"
#include "reports/ReportRegistry.h"
#include "reports/testing/ReportFixture.h"

namespace kairon {
namespace {

// Report 9 for these tests: a list L of the items a, b and c; ITEM types
// the current one; numbers and 'texts become cells.
class ListReport final : public TReportData {
public:
    ListReport() : TReportData(std::make_shared<TWordList>(QStringLiteral("wl_list"))) {
        list->Items = {"a", "b", "c"};
        // The words capture this, so they work only while the report data lives; the reporter
        // keeps ended reports until the run ends.
        Words->AddWord("L", [this](TInterpreter& in) { in.PushObject(list); });
        Words->AddWord("ITEM", [this](TInterpreter& in) { in.TypeText(list->CurrentItem()); });
        // The unknown word arrives as a string on the stack: an integer is pushed as an integer, a
        // word starting with a quote as the text after the quote, and anything else stops the
        // block.
        Words->AddWord("_NOTFOUND", [](TInterpreter& in) {
            const QString word = *in.PopString();
            bool number = false;
            const int value = word.toInt(&number);
            if (number) {
                in.PushInteger(value);
            } else if (word.startsWith(u'\'')) {
                in.PushString(word.mid(1));
            } else {
                throw ETemplateError(QStringLiteral("unknown"));
            }
        });
    }
    std::shared_ptr<TItemList<QString>> list = std::make_shared<TItemList<QString>>();
};

class ReporterTest : public testing::Test {
protected:
    void SetUp() override {
        // A new ListReport is built on each BeginReport9, so no list state carries over between
        // runs.
        RegisterReportVocabulary(9, [](TReporter&) { return std::make_unique<ListReport>(); });
        f.WriteStandardLog();
    }
    // An empty function unregisters report 9.
    void TearDown() override { RegisterReportVocabulary(9, {}); }

    ReportFixture f;
};

struct ReplayCase {
    const char* name;
    QByteArray text;
    QByteArray expected;
};

class ReporterReplay : public ReporterTest, public testing::WithParamInterface<ReplayCase> {};

TEST_P(ReporterReplay, GivesTheExpectedPage) {
    // Every case first runs a line that begins report 9; that line leaves the "\r\n" put in front
    // of each expected page.
    EXPECT_EQ(f.Run("{ BeginReport9 }\r\n" + GetParam().text), "\r\n" + GetParam().expected);
}

// UntilEndOfList replays the row once per item. ListAtItsEndReplaysNothing moves past c first.
// ReplayThatDoesNotMoveStops prints a once, then the block ends with an error and the page goes
// on. The DROP and quoted-text cases show that a replay that takes or leaves cells does not spoil
// the next replay. FREE on the report's list leaves it usable, and an unknown report number only
// ends its block.
INSTANTIATE_TEST_SUITE_P(
    Table, ReporterReplay,
    testing::Values(
        ReplayCase{"UntilEndOfList", "{ L FetchFirst CutBy: @@ }\r\n<{ ITEM }>{ L FetchNext }\r\n@@ L DoUntilEOL }\r\nafter\r\n",
                   "<a>\r\n<b>\r\n<c>\r\n\r\nafter\r\n"},
        ReplayCase{"OneItem", "{ L FetchFirst CutBy: @@ }\r\n[{ ITEM }]\r\n@@ L DoListItem }\r\nnext\r\n",
                   "[a]\r\n\r\nnext\r\n"},
        ReplayCase{"ListAtItsEndReplaysNothing",
                   "{ L FetchFirst L FetchNext L FetchNext L FetchNext CutBy: @@ }\r\nx\r\n@@ L DoUntilEOL }\r\nend\r\n",
                   "\r\nend\r\n"},
        ReplayCase{"MissingBorder", "{ CutBy: @@ }\r\nx\r\n", "\r\n@@ - border not found\r\n\r\n"},
        ReplayCase{"ReplayThatDoesNotMoveStops", "{ L FetchFirst CutBy: @@ }\r\n{ ITEM }\r\n@@ L DoUntilEOL }\r\nnext\r\n",
                   "a\r\n\r\nnext\r\n"},
        ReplayCase{"ExtraDropsInsideAReplay",
                   "{ L FetchFirst CutBy: @@ }\r\n{ DROP DROP DROP }{ ITEM L FetchNext }\r\n@@ L DoUntilEOL }\r\nend\r\n",
                   "a\r\nb\r\nc\r\n\r\nend\r\n"},
        ReplayCase{"CellsLeftByAReplay",
                   "{ L FetchFirst CutBy: @@ }\r\n{ 'x 'y ITEM L FetchNext }\r\n@@ L DoUntilEOL }\r\nend\r\n",
                   "a\r\nb\r\nc\r\n\r\nend\r\n"},
        ReplayCase{"DotOnAnInteger", "{ 5 . }x\r\nnext\r\n", "x\r\nnext\r\n"},
        ReplayCase{"FreeOfAListItDoesNotOwn", "{ L FREE }x\r\n{ L FetchFirst ITEM }\r\n", "x\r\na\r\n"},
        ReplayCase{"UnknownReport", "{ BeginReport5 }x\r\n{ .( ok) }\r\n", "x\r\nok\r\n"},
        ReplayCase{"Padding", "[{ 'ab 5 left . }][{ 'ab 5 right . }][{ 'ab 5 center . }]\r\n",
                   "[ab   ][   ab][ ab  ]\r\n"},
        ReplayCase{"Comment", "a{ \\ . . . }b\r\n", "ab\r\n"},
        ReplayCase{"WholeLogFlag", "{ AnalyseAll? [IF] .( all) [ELSE] .( period) [THEN] }\r\n", "all\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReporterTest, WholeLogRunsFromTheFirstToTheLastRecord) {
    f.reporter->UsePeriod = false;
    // With UsePeriod false, the period runs from the fixture log's first record to its last, both
    // shown as date-time texts.
    EXPECT_EQ(f.Run("{ ReportStart } - { ReportEnd }\r\n"), "01.01.24 09:10 - 01.01.24 12:00\r\n");
}

struct ScanCase {
    const char* name;
    TDateTime start;
    TDateTime end;
    bool useUnions;
    std::vector<int> expectedDurations;
};

class ReporterScan : public ReporterTest, public testing::WithParamInterface<ScanCase> {};

TEST_P(ReporterScan, PassesTheRecordsOfThePeriod) {
    const ScanCase& c = GetParam();
    TReporter& r = *f.reporter;
    r.UsePeriod = true;
    r.ReportStart = c.start;
    r.ReportEnd = c.end;
    r.UseUnions = c.useUnions;
    if (c.useUnions) r.SelectedProjects = {f.beta};
    std::vector<int> seen;
    r.ForEachLogRecord([&] { seen.push_back(r.CurrentRecord().Duration); });
    EXPECT_EQ(seen, c.expectedDurations);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReporterScan,
    testing::Values(ScanCase{"EndIsInclusive", FixtureTime(9, 10), FixtureTime(12, 0), false, {5400, 600, 300, 1200}},
                    ScanCase{"StartIsInclusiveAndEarlierSkipped", FixtureTime(10, 40), FixtureTime(23, 0), false,
                             {600, 300, 1200}},
                    ScanCase{"OneSecondTooEarly", FixtureTime(9, 0), FixtureTime(11, 59, 59), false, {5400, 600, 300}},
                    ScanCase{"SelectedProjectsOnly", 0, 50000, true, {600}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReporterTest, AnEmptySelectionPassesNoRecord) {
    TReporter& r = *f.reporter;
    r.UseUnions = true;
    int calls = 0;
    // With UseUnions and nothing selected, the selection check fails for every record.
    r.ForEachLogRecord([&] { ++calls; });
    EXPECT_EQ(calls, 0);
}

class AbortingProgress final : public IReportProgress {
public:
    void ReportProgress(TReporter& sender, int percent) override {
        seen.push_back(percent);
        // Aborts at the first percent of 20 or more, which the reporter reports after the first
        // record.
        if (percent >= 20) sender.Abort();
    }
    std::vector<int> seen;
};

TEST_F(ReporterTest, AbortStopsAfterTheRecordInHand) {
    AbortingProgress progress;
    TReporter& r = *f.reporter;
    r.OnProgress = &progress;
    int calls = 0;
    r.ForEachLogRecord([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(progress.seen, std::vector<int>{20});
    // Only MakeReport sets 100, and the loop stopped before its end.
    EXPECT_NE(r.Progress(), 100);
}

TEST_F(ReporterTest, AMissingTemplateLeavesTheResultAsItWas) {
    WriteFileBytes(f.reporter->ResultFile, "old page");
    f.reporter->TemplateFile = f.dir.filePath("missing.tpl");
    // MakeReport throws while opening the template, before the result file is opened.
    EXPECT_THROW(f.reporter->MakeReport(), std::runtime_error);
    EXPECT_EQ(ReadFileBytes(f.reporter->ResultFile), "old page");
}

TEST_F(ReporterTest, ATemplateThatReplaysItselfEndsTheRunWithAnError) {
    // The row's text replays the row's text, through a list of the test and
    // through the timeline's rows.
    const QByteArray templates[] = {
        "{ BeginReport9 L FetchFirst CutBy: @@ }\r\nx{ DUP L DoListItem }\r\n@@ DUP L DoListItem "
        "}\r\n",
        "{ BeginReport2 CorrectIt StringsList FetchFirst CutBy: @@ }\r\n"
        "{ DUP StringsList DoListItem }\r\n@@ DUP StringsList DoListItem }\r\n",
    };
    // Each template has a row that calls DoListItem on its own text again; DUP keeps the stream on
    // the stack for the inner call. The nesting limit must end the run with ETemplateTooDeep, once
    // through this test's list and once through report 2's list.
    for (const QByteArray& text : templates) {
        WriteFileBytes(f.reporter->ResultFile, "old page");
        try {
            f.Run(text);
            ADD_FAILURE() << "no error for " << text.constData();
        } catch (const ETemplateTooDeep& error) {
            EXPECT_TRUE(QByteArray(error.what()).startsWith("Template error")) << error.what();
        }
        // The save file was never committed, so the old page is still there.
        EXPECT_EQ(ReadFileBytes(f.reporter->ResultFile), "old page");
        // The reporter is whole: the next run works, and starts clean.
        EXPECT_EQ(f.Run("{ SPACE }ok\r\n"), " ok\r\n");
    }
}

TEST_F(ReporterTest, ReplaysNestToTheLimit) {
    // Each level's text captures the next level's text and replays it.
    const int levels = TInterpreter::kMaxTextParserNesting - 1;  // the page itself is one
    QByteArray text = "{ L FetchFirst }";
    // Each level has its own border, @i@, so an inner border never ends an outer capture.
    for (int i = 0; i < levels; ++i) text += "{ CutBy: @" + QByteArray::number(i) + "@ }\r\n";
    text += "deep\r\n";
    // Borders close in reverse order, innermost first.
    for (int i = levels - 1; i >= 0; --i)
        text += "@" + QByteArray::number(i) + "@ L DoListItem }\r\n";
    EXPECT_TRUE(f.Run("{ BeginReport9 }" + text).contains("deep\r\n"));
}

// Opens the FIFO's other end once someone waits on it, so that a reader
// blocked in open gets an empty file instead of hanging the test.
class FifoReleaser {
public:
    explicit FifoReleaser(const QString& fifo)
        : thread_([this, path = QFile::encodeName(fifo)] {
              // The thread gives up after 30 seconds or once the test is done, so join cannot hang
              // when nobody opens the FIFO.
              const QDeadlineTimer deadline(30000);
              while (!done_.load() && !deadline.hasExpired()) {
                  // A non-blocking open for writing fails while no reader has the FIFO open, so
                  // the loop polls every 20 ms until one does.
                  const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) {
                      ::close(fd);
                      // Closing at once gives the blocked reader end of file, that is, an empty
                      // template.
                      return;
                  }
                  QThread::msleep(20);
              }
          }) {}
    ~FifoReleaser() {
        // Set before join, so the polling loop ends even if no reader came.
        done_.store(true);
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

TEST_F(ReporterTest, ATemplateThatIsNoFileIsRefusedByName) {
    const QString fifo = f.dir.filePath("fifo.tpl");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A FIFO and a device such as /dev/zero must both be refused before anything is read.
    for (const QString& name : {fifo, QString("/dev/zero")}) {
        WriteFileBytes(f.reporter->ResultFile, "old page");
        f.reporter->TemplateFile = name;
        // One releaser per name, so the FIFO case cannot block forever whichever check runs.
        const FifoReleaser releaser(fifo);
        try {
            f.reporter->MakeReport();
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      QString("Cannot open file \"%1\". It is not a regular file.").arg(name));
        }
        EXPECT_EQ(ReadFileBytes(f.reporter->ResultFile), "old page");
    }
}

TEST_F(ReporterTest, ASecondRunReplacesThePage) {
    EXPECT_EQ(f.Run("a long first page\r\n"), "a long first page\r\n");
    // A second page shorter than the first proves the file is replaced, not overwritten in place
    // with old bytes left at the end.
    EXPECT_EQ(f.Run("short\r\n"), "short\r\n");
}

TEST_F(ReporterTest, EveryRunStartsClean) {
    // The first template begins a report, leaves cells and never ends it.
    f.Run("{ BeginReport0 CutBy: X }\r\nX { FOO }\r\n");
    // The first run left a report open and cells on the stack; the search order here must show
    // only the base vocabularies.
    const QByteArray order = f.Run("{ ORDER }\r\n");
    EXPECT_FALSE(order.contains("wl_Report0")) << order.constData();
    EXPECT_TRUE(order.contains("Context: wl_TextParser("));
    EXPECT_TRUE(order.contains(") wl_Reporter("));
    EXPECT_TRUE(order.contains("\r\nCurrent: wl_Reporter("));
}

TEST_F(ReporterTest, TheProjectListFollowsTheSelectionOfEachRun) {
    TReporter& r = *f.reporter;
    auto walk = [&] {
        std::vector<TPrjElement*> seen;
        r.ForEachProject([&] { seen.push_back(r.CurrentProject()); });
        return seen;
    };
    r.UseUnions = true;
    r.SelectedProjects = {f.beta};
    f.Run("\r\n");
    EXPECT_EQ(walk(), std::vector<TPrjElement*>{f.beta});
    r.SelectedProjects = {f.website, f.beta};
    f.Run("\r\n");
    EXPECT_EQ(walk(), (std::vector<TPrjElement*>{f.website, f.beta}));
    r.UseUnions = false;
    f.Run("\r\n");
    // Without UseUnions, the list is the root followed by the tree's folders and projects, rebuilt
    // on each run.
    EXPECT_EQ(walk(), (std::vector<TPrjElement*>{f.tree.root, f.clients, f.website, f.beta}));
}

TEST_F(ReporterTest, UserTextIsEscapedInPagesOnly) {
    f.beta->Caption = QStringLiteral("<b>&\"x");
    const QByteArray tpl = "{ BeginReport1 UnionsList FetchFirst UnionsList FetchNext UnionName EndReport1 }\r\n";
    // The caption is escaped while ReportType is html and typed unchanged once ReportType is txt.
    EXPECT_EQ(f.Run(tpl), "&lt;b&gt;&amp;&quot;x\r\n");
    f.reporter->ReportType = QStringLiteral("txt");
    EXPECT_EQ(f.Run(tpl), "<b>&\"x\r\n");
}

}  // namespace
}  // namespace kairon

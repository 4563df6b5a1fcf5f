// Guards for the shipped report templates: their files are complete and
// well-formed, and each runs over a fixture without a template error.
#include <QDir>
#include <QGuiApplication>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <vector>

#include "base/testing/FixedClock.h"
#include "platform/testing/BuildTreePath.h"
#include "reports/ReportItem.h"
#include "reports/testing/ReportFixture.h"

namespace kairon {
namespace {

const QString kShipped = BuildTreePath(KAIRON_SOURCE_DIR "/data/Templates/");

// One base name per .ini file in the template folder, sorted by name, with the four characters of
// ".ini" cut off. A template without an .ini is not counted.
QStringList ShippedBaseNames() {
    QStringList names;
    for (const QString& file : QDir(kShipped).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
        names << file.chopped(4);
    return names;
}

TEST(ShippedTemplates, EveryDefinitionHasItsFilesAndCleanLines) {
    // At least two, so that an empty or wrong folder cannot pass the loop below with nothing to
    // check.
    ASSERT_GE(ShippedBaseNames().size(), 2);
    for (const QString& base : ShippedBaseNames()) {
        SCOPED_TRACE(base.toStdString());
        // "\r\n" in front of the key means the .ini uses CRLF line ends and ReptName= does not
        // stand on its first line.
        EXPECT_TRUE(ReadFileBytes(kShipped + base + ".ini").contains("\r\nReptName="));
        EXPECT_TRUE(QFile::exists(kShipped + base + ".htm"));
        const QByteArray text = ReadFileBytes(kShipped + base + ".tpl");
        // Splitting on LF after a final CRLF leaves an empty last piece, which is dropped; every
        // remaining line must then end in CR. A line may hold at most 255 bytes counting that CR,
        // no tab, and only 7-bit bytes, since a negative signed char is a byte of 128 or above.
        ASSERT_TRUE(text.endsWith("\r\n"));
        QList<QByteArray> lines = text.split('\n');
        lines.removeLast();
        for (const QByteArray& line : lines) {
            EXPECT_TRUE(line.endsWith('\r')) << line.constData();
            EXPECT_LE(line.size(), 255) << line.constData();
            EXPECT_FALSE(line.contains('\t')) << line.constData();
            for (char c : line) EXPECT_GE(static_cast<signed char>(c), 0) << line.constData();
        }
    }
}

// As the viewer does, a report with a style gets its grouping from the
// style instead of the interval: the 24 hours of a day or the 7 days of a week.
void ApplyStyle(const QString& base, TReporter& reporter) {
    TReportItem item;
    // Takes the base path without an extension.
    item.LoadFromIni(kShipped + base);
    if (!item.StyleSupported) return;
    // Style 0 groups a day into 24 hour rows (interval 1 day, ResultVal 24); any other style
    // groups a week into 7 day rows (interval 7 days, ResultVal 7).
    reporter.Interval = item.Style != 0 ? 7.0 : 1.0;
    reporter.ResultVal = item.Style != 0 ? 7 : 24;
}

class ShippedTemplateRun : public testing::TestWithParam<bool> {
protected:
    // QTextDocument needs a QGuiApplication, made once per process and on the offscreen platform
    // unless the environment names another. Argc and argv are static because QGuiApplication keeps
    // referring to them for as long as it lives.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    }
};

// Runs with the parameter as UsePeriod, once over the period 10:00 to 23:00 of the fixture day and
// once over the whole log.
TEST_P(ShippedTemplateRun, RunsWithoutTemplateErrors) {
    // The pages print the minute they were made; a clock that stands still
    // keeps the two runs comparable.
    FixedClock clock(kFixtureDay + 2);
    for (const QString& base : ShippedBaseNames()) {
        SCOPED_TRACE(base.toStdString());
        // A new fixture for each template, so no template runs over a log or reporter another one
        // has touched.
        ReportFixture f;
        f.WriteStandardLog();
        f.reporter->UsePeriod = GetParam();
        f.reporter->ReportStart = FixtureTime(10, 0);
        f.reporter->ReportEnd = FixtureTime(23, 0);
        f.reporter->TemplateFile = kShipped + base + ".tpl";
        ApplyStyle(base, *f.reporter);
        f.reporter->MakeReport();
        const QByteArray page = ReadFileBytes(f.reporter->ResultFile);
        EXPECT_FALSE(page.contains("-word not found")) << page.constData();
        EXPECT_FALSE(page.contains("border not found")) << page.constData();
        // The run must leave no cell behind on the stack.
        EXPECT_EQ(f.reporter->CellsLeftByLastRun(), 0);
        EXPECT_TRUE(page.contains("</html>"));
        QTextDocument document;
        document.setHtml(QString::fromUtf8(page));
        // The header must name the range the report covers. It is checked on the plain text, so
        // markup between the words does not matter.
        EXPECT_TRUE(document.toPlainText().contains(GetParam() ? "Period:" : "Whole log:"));
        // The same reporter run again must write a byte-identical page, so a run leaves no state
        // that changes the next one.
        f.reporter->MakeReport();
        EXPECT_EQ(ReadFileBytes(f.reporter->ResultFile), page) << "a second run gives the same page";
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutPeriod, ShippedTemplateRun, testing::Bool());

// Default settings over the standard log, compared byte for byte with the golden page.
TEST(ShippedTemplates, ProjectsByIntervalOverTheFixture) {
    FixedClock clock(kFixtureDay + 2);
    ReportFixture f;
    f.WriteStandardLog();
    f.reporter->TemplateFile = kShipped + "ProjectsByInterval.tpl";
    f.reporter->MakeReport();
    const QByteArray page = ReadFileBytes(f.reporter->ResultFile);
    const QByteArray expected = ReadFileBytes(
        BuildTreePath(KAIRON_SOURCE_DIR "/reports/testing/ProjectsByInterval.golden"));
    EXPECT_EQ(page, expected) << page.constData();
}

// Names and task texts are the user's own: every report prints them whole,
// escaped for the page.
TEST(ShippedTemplates, EveryReportPrintsNamesAndTaskTextsWholeAndEscaped) {
    // The name holds &, both quote kinds being " here, and angle brackets. Its escaped form must
    // appear wherever a report shows the name, and neither the raw name nor "R D" may appear at
    // all.
    const QString name = QStringLiteral("R&D \"x\" <y>");
    const QByteArray escaped = "R&amp;D &quot;x&quot; &lt;y&gt;";
    struct Case {
        const char* base;
        bool showsProject;
        bool showsTask;
    };
    const std::vector<Case> cases = {
        {"Applications", false, false},
        {"Intervals", false, false},
        {"LogRecords", true, false},
        {"Profile", false, false},
        {"ProjectsApps", true, false},
        {"ProjectsAppsShare", true, false},
        {"ProjectsByInterval", true, false},
        {"RecordList", true, false},
        {"Timeline", true, false},
        {"TodoList", true, true},
        {"WhatsNew", true, true},
        {"WorkChronicle", true, true},
    };
    // A report added to the folder without a row here fails the test.
    ASSERT_EQ(static_cast<qsizetype>(cases.size()), ShippedBaseNames().size())
        << "a row for every report kind";
    FixedClock clock(kFixtureDay + 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        ReportFixture f;
        f.website->Caption = name;
        f.writer->Caption = name;
        // "Home page" ran at 12:00 and is done; "Contact form" is open.
        for (int i = 0; i < f.website->Tasks.Count(); ++i)
            f.website->Tasks.Items(i)->ActionItem = name + QString::number(i);
        f.WriteStandardLog();
        f.reporter->TemplateFile = kShipped + c.base + ".tpl";
        ApplyStyle(c.base, *f.reporter);
        f.reporter->MakeReport();
        const QByteArray page = ReadFileBytes(f.reporter->ResultFile);
        EXPECT_FALSE(page.contains("R D")) << page.constData();
        EXPECT_FALSE(page.contains(name.toUtf8())) << page.constData();
        EXPECT_EQ(page.contains(escaped), c.showsProject) << page.constData();
        EXPECT_EQ(page.contains(escaped + "0") || page.contains(escaped + "1"), c.showsTask)
            << page.constData();
    }
}

TEST(ShippedTemplates, ProfileByWeekdayHasARowForEachDay) {
    ReportFixture f;
    f.WriteStandardLog();
    f.reporter->TemplateFile = kShipped + "Profile.tpl";
    f.reporter->Interval = 7.0;
    f.reporter->ResultVal = 7;
    f.reporter->MakeReport();
    const QString page = QString::fromUtf8(ReadFileBytes(f.reporter->ResultFile));
    // Seven weekday rows, each followed by its bar row, make 14 <tr> tags.
    EXPECT_EQ(page.count(QStringLiteral("<tr>")), 7 * 2) << page.toStdString();  // a row and its bar
    EXPECT_TRUE(page.contains(QStringLiteral("<b>Mon</b></td><td width=\"70%\">"))) << page.toStdString();
    // The fullest day's bar takes the whole width.
    EXPECT_TRUE(page.contains(QStringLiteral("<td width=\"100.00%\" bgcolor")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<b>Sun</b>"))) << page.toStdString();
}

}  // namespace
}  // namespace kairon

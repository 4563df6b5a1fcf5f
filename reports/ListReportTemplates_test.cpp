// The shipped application and record listing templates over the fixture,
// with a result size that lets the application list show its rows.
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <vector>

#include <gtest/gtest.h>

#include "model/PrjElement.h"
#include "platform/testing/BuildTreePath.h"
#include "reports/testing/ReportFixture.h"

namespace kairon {
namespace {

const QString kShipped = BuildTreePath(KAIRON_SOURCE_DIR "/data/Templates/");

// The page's text as a browser shows it.
QString PlainText(const QByteArray& page) {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    QTextDocument document;
    document.setHtml(QString::fromUtf8(page));
    return document.toPlainText();
}

QByteArray RunShipped(ReportFixture& f, const QString& base) {
    f.reporter->TemplateFile = kShipped + base + ".tpl";
    f.reporter->MakeReport();
    return ReadFileBytes(f.reporter->ResultFile);
}

TEST(ListReportTemplates, Applications) {
    ReportFixture f;
    TPrjElement* unknown = f.tree.Add(kUnknownElementID, f.beta);
    unknown->ExeName = QStringLiteral("<term>");
    unknown->GUID = TestGuid(6);
    TestBytes log;
    log.Header()
        .Record(FixtureTime(9, 0), 2, 3600)
        .Record(FixtureTime(10, 0), 6, 1800)
        .Record(FixtureTime(11, 0), 5, 600);  // the writer's application in another project
    f.OpenLog(log);
    f.reporter->ResultVal = 10;
    const QByteArray page = RunShipped(f, "Applications");
    EXPECT_FALSE(page.contains("-word not found")) << page.constData();
    // One row per application, the busiest first; the bar widths add up to 100.
    EXPECT_TRUE(page.contains(
        "<td width=\"100.00%\" bgcolor=\"#3366CC\">&nbsp;</td>\r\n<td width=\"0.00%\">"));
    EXPECT_TRUE(page.contains(
        "<td width=\"42.00%\" bgcolor=\"#3366CC\">&nbsp;</td>\r\n<td width=\"58.00%\">"));
    const QString text = PlainText(page);
    const QStringList lines = text.split(u'\n');
    const qsizetype writer = lines.indexOf(QStringLiteral("Writer"));
    ASSERT_GE(writer, 0) << text.toStdString();
    EXPECT_EQ(lines.indexOf(QStringLiteral("1:10:00")), writer + 5) << text.toStdString();
    EXPECT_EQ(lines.indexOf(QStringLiteral("<term>")), writer + 6) << text.toStdString();
    EXPECT_EQ(lines.indexOf(QStringLiteral("0:30:00")), writer + 11) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("The 10 busiest applications at most.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total: 1:40:00")));
}

TEST(ListReportTemplates, RecordList) {
    ReportFixture f;
    f.WriteStandardLog();
    f.writer->Caption = QString::fromUtf8("Schreibmaschine & äöü <b>");
    f.website->Caption = QString::fromUtf8("Größe & <Website> und mehr");
    const QByteArray page = RunShipped(f, "RecordList");
    EXPECT_FALSE(page.contains("-word not found")) << page.constData();
    // The project column cuts the name to 20 characters; escaped names take
    // one column per character.
    const QString text = PlainText(page);
    EXPECT_TRUE(text.contains(QString::fromUtf8(
        "Record  Start              Active  Project               Entry\n"
        "----------------------------------------------------------------------------------\n"
        "     0  01.01.24 09:10    1:30:00  Größe & <Website> un  Schreibmaschine & äöü <b>\n"
        "     1  01.01.24 10:40    0:10:00  Beta                  Mail\n"
        "     2  01.01.24 11:00    0:05:00  nil                   loose\n"
        "     4  01.01.24 12:00    0:20:00  Größe & <Website> un  Schreibmaschine & äöü <b>\n"
        "Records: 4, active time: 2:05:00")))
        << text.toStdString();
}

// Rows go into tables of 200 at most, which the viewer lays out quickly; the
// page still reads as one list under one heading, every record in order.
TEST(ListReportTemplates, LogRecordsInTablesOfTwoHundredRows) {
    ReportFixture f;
    TestBytes log;
    log.Header();
    for (int i = 0; i < 450; ++i) log.Record(kFixtureDay + i * 120 / 86400.0, i % 2 ? 2 : 5, 60);
    f.OpenLog(log);
    const QByteArray page = RunShipped(f, "LogRecords");
    EXPECT_FALSE(page.contains("-word not found")) << page.constData();

    QTextDocument document;
    document.setHtml(QString::fromUtf8(page));
    std::vector<int> rows;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->columns(), 4);
        rows.push_back(table->rows());
    }
    EXPECT_EQ(rows, (std::vector<int>{201, 200, 50}));
    QStringList expected{QStringLiteral("Start"), QStringLiteral("Active"),
                         QStringLiteral("Project"), QStringLiteral("Entry")};
    for (int i = 0; i < 450; ++i) {
        const int minutes = i * 2;
        expected << QStringLiteral("01.01.24 %1:%2")
                        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                 << QStringLiteral("0:01:00") << QString::fromLatin1(i % 2 ? "Website" : "Beta")
                 << QString::fromLatin1(i % 2 ? "Writer" : "Mail");
    }
    expected[4] = QStringLiteral("01.01.24");  // midnight shows the day alone
    // The cells in order; the document keeps an empty block between two tables.
    const QString text = PlainText(page).split(u'\n', Qt::SkipEmptyParts).join(u'\n');
    EXPECT_TRUE(text.contains(expected.join(u'\n'))) << text.toStdString();
}

}  // namespace
}  // namespace kairon

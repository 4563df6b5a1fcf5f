// The report runner from outside: it makes a shipped report as the viewer
// would, with the report's own settings unless told otherwise, and with a
// project selection.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "platform/testing/BuildTreePath.h"

namespace kairon {
namespace {

// Odd-numbered Alpha applications use the editor element and even-numbered ones the viewer
// element.
constexpr int32_t kEditorElementID = 500;  // see tests/fixtures/tracking.elb.tsv
constexpr int32_t kViewerElementID = 1500;
const QString kLibrary = BuildTreePath(KAIRON_FIXTURE_LIBRARY);
const QString kTemplate = BuildTreePath(KAIRON_SOURCE_DIR "/data/Templates/ProjectsApps.tpl");

// Two projects: Alpha with the applications "Alpha one" to "Alpha twelve"
// (the first with the most time), Beta with "Beta app"; each has a record.
class ReportRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        TElementLibrary library(kLibrary);
        TProject project(library);
        TPrjElement* root = project.AddElement(library.FindByID(kRootElementID), nullptr);
        TPrjElement* alpha = project.AddElement(library.FindByID(kProjectElementID), root);
        alpha->Caption = "Alpha";
        TPrjElement* beta = project.AddElement(library.FindByID(kProjectElementID), root);
        beta->Caption = "Beta";
        // The GUID is kept uppercase and in braces; that is the form passed to --projects as a
        // selection.
        betaGuid = beta->GUID.toString(QUuid::WithBraces).toUpper();
        TLogRec rec(&project);
        rec.StartTime = 45292.5;
        // Each call adds an application under its parent together with one record for it. Every
        // record starts 0.01 later than the one before, so start times are distinct and ascending.
        const auto add = [&](TPrjElement* parent, int32_t elementID, const QString& caption,
                             int32_t seconds) {
            TPrjElement* app = project.AddElement(library.FindByID(elementID), parent);
            app->Caption = caption;
            rec.GUID = app->GUID;
            rec.Duration = seconds;
            records.push_back(rec);
            rec.StartTime += 0.01;
        };
        for (int i = 1; i <= 12; ++i)
            add(alpha, i % 2 ? kEditorElementID : kViewerElementID,
                QStringLiteral("Alpha %1").arg(i), 1300 - i * 100);
        add(beta, kViewerElementID, "Beta app", 500);
        // The project is saved under the bare name "p", and its log lives beside it as p.log.
        project.SaveToFile(dir.filePath("p"));
        TLog log(dir.filePath("p.log"), project);
        for (const TLogRec& r : records) log.Append(r);
    }

    // The page the runner made with Options, or what it said when it failed.
    QString Report(const QStringList& options) {
        // Options come before the five positional arguments: library, project, log, template and
        // output page.
        QProcess run;
        run.start(BuildTreePath(KAIRON_REPORTRUN),
                  options + QStringList{kLibrary, dir.filePath("p"), dir.filePath("p.log"),
                                        kTemplate, dir.filePath("out.html")});
        EXPECT_TRUE(run.waitForFinished(60000));
        // On a failing exit the page is replaced by "failed: " followed by the runner's standard
        // error, which lets tests spot a refusal with startsWith.
        if (run.exitCode() != 0)
            return "failed: " + QString::fromLocal8Bit(run.readAllStandardError());
        QFile page(dir.filePath("out.html"));
        return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
    }

    QTemporaryDir dir;
    std::vector<TLogRec> records;
    QString betaGuid;
};

TEST_F(ReportRunTest, TakesTheReportsOwnResultSizeUnlessOneIsGiven) {
    const struct {
        QStringList options;
        int shown;  // of Alpha's twelve applications
    } rows[] = {{{}, 10}, {{"--result=3"}, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.options.join(' ').toStdString());
        const QString page = Report(row.options);
        EXPECT_TRUE(
            page.contains(QStringLiteral("Up to %1 applications per project").arg(row.shown)))
            << page.toStdString();
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(page.contains(QStringLiteral("Alpha %1<").arg(i)), i <= row.shown) << i;
        EXPECT_TRUE(page.contains("Beta app<"));
    }
}

TEST_F(ReportRunTest, ReportsOnlyTheSelectedProjects) {
    // A project may be selected either by its caption or by its GUID.
    for (const QString& selection : {QString("Beta"), betaGuid}) {
        SCOPED_TRACE(selection.toStdString());
        const QString page = Report({"--projects=" + selection});
        EXPECT_TRUE(page.contains("Beta app<")) << page.toStdString();
        EXPECT_FALSE(page.contains("Alpha 1<"));
    }
    // An unknown project name makes the runner exit non-zero instead of writing an empty report.
    EXPECT_TRUE(Report({"--projects=Gamma"}).startsWith("failed: "))
        << "an unknown project is refused";
}

}  // namespace
}  // namespace kairon

// The report viewer on a real X display with a window manager: a shipped
// report made over the fixture project and log, with the fixture's names
// and with a long one, then a screenshot of each.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QScreen>
#include <QWindow>

#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "reports/ReportList.h"
#include "ui/reportviewer/ReportView.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/RepBuilderFixture.h"

namespace kairon {
namespace {

// The shipped report the screenshot shows.
const QString kShownReport = QStringLiteral("ProjectsApps");

// With the fixture's names and with a 120-character project name, every
// text of the viewer shows whole and the report names the project whole.
TEST(RepBuilderX11Test, ScreenshotOfAShippedReportOverTheFixture) {
    const struct {
        const char* shot;
        QString project;
    } rounds[] = {
        {"report-viewer.png", "Website"},
        {"report-viewer-long.png",
         QString("Website relaunch for the customer ").repeated(4).left(120)},
    };
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.shot);
        RepBuilderFixture f;
        f.report.website->Caption = r.project;
        for (const char* extension : {".ini", ".tpl", ".htm"}) {
            const QString name = kShownReport + QString::fromLatin1(extension);
            ASSERT_TRUE(QFile::copy(BuildTreePath(KAIRON_SOURCE_DIR "/data/Templates/") + name,
                                    f.File(name)));
        }
        auto viewer = f.Open();
        ASSERT_TRUE(PollUntil(
            [&] { return viewer->windowHandle() && viewer->windowHandle()->isExposed(); }));
        ASSERT_EQ(viewer->ShownItem()->BaseName, f.File(kShownReport));
        // The side panel stays, so the picture shows the options too.
        viewer->findChild<QCheckBox*>("cbAutohide")->setChecked(false);
        viewer->Make();
        ASSERT_EQ(viewer->LastResult(), f.File("$result.html"));
        const QString page = viewer->View().PlainText();
        EXPECT_TRUE(page.contains("Writer"));
        EXPECT_TRUE(page.simplified().contains(r.project));
        EXPECT_FALSE(page.contains("not found"));
        EXPECT_TRUE(f.messages.messages.isEmpty());
        ExpectWholeAndApart(*viewer);
        ExpectItemsWholeOrTipped(*viewer->findChild<QListWidget*>("unList"));

        ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
        EXPECT_TRUE(viewer->grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/") + r.shot));
    }
}

// The viewer as the program opens it, on the test's screen (a run of its
// own at 800x600 too): with its frame within the screen and every text
// whole; writes screenshots/report-viewer-<width>x<height>.png.
TEST(RepBuilderX11Test, FitsTheScreenWithEveryTextWhole) {
    RepBuilderFixture f;
    for (const char* extension : {".ini", ".tpl", ".htm"}) {
        const QString name = kShownReport + QString::fromLatin1(extension);
        ASSERT_TRUE(
            QFile::copy(BuildTreePath(KAIRON_SOURCE_DIR "/data/Templates/") + name, f.File(name)));
    }
    auto viewer = f.Open();
    ASSERT_TRUE(
        PollUntil([&] { return viewer->windowHandle() && viewer->windowHandle()->isExposed(); }));
    ExpectOnScreen(*viewer);
    ExpectWholeAndApart(*viewer);
    // The whole screen, to show the frame within it.
    QScreen& screen = *viewer->screen();
    ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    EXPECT_TRUE(
        screen.grabWindow(0).save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/report-viewer-%1x%2.png")
                                      .arg(screen.size().width())
                                      .arg(screen.size().height())));
}

}  // namespace
}  // namespace kairon

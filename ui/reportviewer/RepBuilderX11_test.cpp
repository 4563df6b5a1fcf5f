// The report viewer on a real X display with a window manager: a shipped
// report made over the fixture project and log, then a screenshot.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QWindow>
#include <gtest/gtest.h>

#include "platform/testing/PollUntil.h"
#include "reports/ReportList.h"
#include "ui/reportviewer/ReportView.h"
#include "ui/testing/RepBuilderFixture.h"

namespace kairon {
namespace {

// The shipped report the screenshot shows.
const QString kShownReport = QStringLiteral("ProjectsApps");

TEST(RepBuilderX11Test, ScreenshotOfAShippedReportOverTheFixture) {
    RepBuilderFixture f;
    for (const char* extension : {".ini", ".tpl", ".htm"}) {
        const QString name = kShownReport + QString::fromLatin1(extension);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KAIRON_SOURCE_DIR "/data/Templates/") + name, f.File(name)));
    }
    auto viewer = f.Open();
    ASSERT_TRUE(
        PollUntil([&] { return viewer->windowHandle() && viewer->windowHandle()->isExposed(); }));
    ASSERT_EQ(viewer->ShownItem()->BaseName, f.File(kShownReport));
    // The side panel stays, so the picture shows the options too.
    viewer->findChild<QCheckBox*>("cbAutohide")->setChecked(false);
    viewer->Make();
    ASSERT_EQ(viewer->LastResult(), f.File("$result.html"));
    const QString page = viewer->View().PlainText();
    EXPECT_TRUE(page.contains("Writer"));
    EXPECT_FALSE(page.contains("not found"));
    EXPECT_TRUE(f.messages.messages.isEmpty());

    ASSERT_TRUE(QDir().mkpath(KAIRON_SCREENSHOT_DIR));
    EXPECT_TRUE(viewer->grab().save(QStringLiteral(KAIRON_SCREENSHOT_DIR "/report-viewer.png")));
}

}  // namespace
}  // namespace kairon

/*
 * Checks that Report opens one modal report viewer inside configuration mode. A second request
 * while it is open adds no viewer, and closing it leaves configuration mode and no viewer behind.
 */
#include "ui/controller/ReportCommand.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "tracking/Variables.h"
#include "ui/controller/DataMod.h"
#include "ui/reportviewer/RepBuilder.h"
#include "ui/reportviewer/ReportView.h"
#include "ui/testing/FakeTrayView.h"
#include "ui/testing/RepBuilderFixture.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

std::vector<TfRepBuilder*> VisibleViewers() {
    std::vector<TfRepBuilder*> viewers;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* viewer = qobject_cast<TfRepBuilder*>(widget); viewer && viewer->isVisible())
            viewers.push_back(viewer);
    return viewers;
}

TEST(ReportCommand, OpensOneModalViewerInsideConfigurationMode) {
    RepBuilderFixture f;
    f.WriteReport("r", "ReptName=Records\r\n", "About records");
    TestConfStore store;
    FakeTrayView tray;
    TDataModHost host;
    host.IsProjectLoaded = [] { return true; };
    TDataMod dataMod(store.conf, tray, host);
    const QString keptFolder = TemplatesFolder;
    TemplatesFolder = f.Templates();
    int configMode = 0;
    ProvideReportCommand(dataMod, {[&] { return &f.report.tree.project; }, [&] { return f.report.log.get(); },
                                   {[&] { ++configMode; }, [&] { --configMode; }}});
    dataMod.UpdateFromConfig();
    ASSERT_TRUE(dataMod.Report->isEnabled());

    bool seen = false;
    bool modal = false;
    int configModeWhileOpen = 0;
    size_t viewersAfterSecondRequest = 0;
    QTimer poll;
    // Execute blocks until the viewer closes, so a timer does the checks. It waits until the
    // viewer shows text, records modality and mode, triggers Report again, counts viewers, then
    // closes the viewer so the outer trigger returns.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* viewer = qobject_cast<TfRepBuilder*>(QApplication::activeModalWidget());
        if (!viewer || viewer->View().PlainText().isEmpty()) return;
        poll.stop();
        seen = true;
        modal = viewer->isModal();
        configModeWhileOpen = configMode;
        dataMod.Report->trigger();
        viewersAfterSecondRequest = VisibleViewers().size();
        viewer->close();
    });
    poll.start(10);
    dataMod.Report->trigger();
    // The templates folder can be restored only after the blocking trigger returns.
    TemplatesFolder = keptFolder;

    EXPECT_TRUE(seen);
    EXPECT_TRUE(modal);
    // Mode is 1 while the viewer is open and back to 0 after, so entering and leaving are
    // balanced.
    EXPECT_EQ(configModeWhileOpen, 1);
    EXPECT_EQ(viewersAfterSecondRequest, 1u);
    EXPECT_EQ(configMode, 0);
    EXPECT_TRUE(VisibleViewers().empty());
}

}  // namespace
}  // namespace kairon

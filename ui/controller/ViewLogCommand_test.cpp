/*
 * Checks the view-log command end to end over a real log file and data module. Triggering the
 * command blocks in the viewer's modal run. A polling timer finds the viewer there, triggers the
 * command a second time, counts the visible viewers and closes the first one. Counters on the
 * configuration-mode hooks then show the mode was entered once while the viewer was open and left
 * after it closed.
 */
#include "ui/controller/ViewLogCommand.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "model/Log.h"
#include "model/testing/LogFixtures.h"
#include "platform/testing/FakeSettingsStore.h"
#include "ui/controller/DataMod.h"
#include "ui/logviewer/ViewLog.h"
#include "ui/testing/FakeTrayView.h"
#include "ui/testing/ModalDeadline.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

constexpr TDateTime kNow = 45292.5;  // 2024-01-01 12:00

TEST(ViewLogCommand, OpensOneModalViewerInsideConfigurationMode) {
    TestApplication();
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    settings.WriteString("VexoHints\\AllHints", "Visible", "0");
    QTemporaryDir dir;
    LogTestTree tree;
    // Two records, at one day and at half a day before kNow.
    WriteFileBytes(dir.filePath("work.log"),
                   TestBytes().Header().Record(kNow - 1, 2, 60).Record(kNow - 0.5, 3, 120).data());
    const auto log = std::make_unique<TLog>(dir.filePath("work.log"), tree.project);
    TestConfStore store;
    FakeTrayView tray;
    TDataModHost host;
    host.IsProjectLoaded = [] { return true; };
    TDataMod dataMod(store.conf, tray, host);
    int configMode = 0;
    ProvideViewLogCommand(
        dataMod, {[&] { return log.get(); }, {[&] { ++configMode; }, [&] { --configMode; }}});
    dataMod.UpdateFromConfig();
    ASSERT_TRUE(dataMod.ViewLog->isEnabled());

    bool seen = false;
    int configModeWhileOpen = 0;
    int viewersAfterSecondRequest = 0;
    QTimer poll;
    // The first trigger does not return until the viewer closes, so this timer does its work
    // inside the viewer's modal loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* viewer = qobject_cast<TfViewLog*>(QApplication::activeModalWidget());
        if (!viewer) return;
        poll.stop();
        seen = true;
        configModeWhileOpen = configMode;
        // A second request while the viewer is open must not open another viewer; the loop below
        // counts the visible ones.
        dataMod.ViewLog->trigger();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<TfViewLog*>(widget) && widget->isVisible())
                ++viewersAfterSecondRequest;
        // Closing the viewer ends Execute, which lets the outer trigger return to the checks
        // below.
        viewer->findChild<QPushButton*>("Button1")->click();
    });
    poll.start(10);
    const ModalDeadline deadline;
    dataMod.ViewLog->trigger();

    EXPECT_TRUE(seen);
    EXPECT_EQ(configModeWhileOpen, 1);
    EXPECT_EQ(viewersAfterSecondRequest, 1);
    EXPECT_EQ(configMode, 0);
}

}  // namespace
}  // namespace kairon

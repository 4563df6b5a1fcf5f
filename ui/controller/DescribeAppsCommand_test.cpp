/*
 * Runs the DescribeApps command end to end with fakes for settings, windows and the tray, and a
 * collection read from a description file in a temporary directory. A poll timer inspects the
 * modal list from inside its own event loop: it checks the row count and configuration mode, asks
 * for the list a second time, then closes it.
 */
#include "ui/controller/DescribeAppsCommand.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "model/AppBase.h"
#include "model/testing/LogFixtures.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/FakeWindowSystem.h"
#include "ui/appbase/AppBaseEditor.h"
#include "ui/controller/DataMod.h"
#include "ui/testing/AppBaseFixtures.h"
#include "ui/testing/FakeTrayView.h"
#include "ui/testing/ModalDeadline.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

TEST(DescribeAppsCommand, OpensOneModalListInsideConfigurationMode) {
    TestApplication();
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    settings.WriteString("VexoHints\\AllHints", "Visible", "0");
    QTemporaryDir dir;
    // Four descriptions are written, so the open list is expected to show four rows.
    WriteFileBytes(dir.filePath("newAps.abe"),
                   DescriptionFile({kWriter, kNameOnly, kNoCategory, kChess}));
    FakeWindowSystem windows;
    TAppBase appBase(dir.filePath("newAps.abe"), windows);
    appBase.SetActive(true);
    TestConfStore store;
    store.conf.TraceUnknownApps = true;
    FakeTrayView tray;
    TDataMod dataMod(store.conf, tray);
    TAppBase* shown = nullptr;
    int configMode = 0;
    // The hooks count enter and leave, so configMode must read 1 while the list is open and 0
    // after it closes.
    ProvideDescribeAppsCommand(
        dataMod,
        {[&] { return shown; }, {[&] { ++configMode; }, [&] { --configMode; }}, QString()});
    dataMod.UpdateFromConfig();
    // TraceUnknownApps is on, so UpdateFromConfig enables the action once a command is provided.
    ASSERT_TRUE(dataMod.DescribeApps->isEnabled());
    dataMod.DescribeApps->trigger();  // no collection: nothing opens
    EXPECT_EQ(configMode, 0);

    shown = &appBase;
    int rowsWhileOpen = 0;
    int configModeWhileOpen = 0;
    int listsAfterSecondRequest = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* list = qobject_cast<TfAppBase*>(QApplication::activeModalWidget());
        if (!list) return;
        poll.stop();
        rowsWhileOpen = list->List().topLevelItemCount();
        configModeWhileOpen = configMode;
        // The second request, made while the list is open, must bring the same window forward
        // rather than open another, so exactly one visible list is counted.
        dataMod.DescribeApps->trigger();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<TfAppBase*>(widget) && widget->isVisible()) ++listsAfterSecondRequest;
        list->close();
    });
    poll.start(10);
    const ModalDeadline deadline;
    // Blocks until the poll closes the list, after which all the checks below can run.
    dataMod.DescribeApps->trigger();

    EXPECT_EQ(rowsWhileOpen, 4);
    EXPECT_EQ(configModeWhileOpen, 1);
    EXPECT_EQ(listsAfterSecondRequest, 1);
    EXPECT_EQ(configMode, 0);
}

}  // namespace
}  // namespace kairon

/*
 * Tests the controller against a fake tray and host callbacks that write into the fixture's
 * fields. The tests cover nested configuration mode, the AutoSave timer and its interval, tray
 * states and when they repaint, action enabling from the settings, the project-change broadcast
 * and tray clicks. Each test builds its own TDataMod over the shared TestConfStore, then sets
 * fixture inputs such as loaded, appendRefused and hidden, and reads outputs such as
 * indicatorTimer, keyCount and resumed.
 */
#include "ui/controller/DataMod.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <map>

#include "base/Assert.h"
#include "model/testing/TreeTestLibrary.h"
#include "ui/kit/Forms.h"
#include "ui/kit/PrivateMessages.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/testing/FakeTrayView.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

class DataModTest : public ::testing::Test {
protected:
    // Runs before each test body, so every TDataMod, action and form below is created after it.
    DataModTest() { TestApplication(); }

    // Exit, ShowIndicator and SaveCurrentProject keep their do-nothing defaults, since no test
    // here observes them.
    TDataModHost Host() {
        TDataModHost host;
        host.IsProjectLoaded = [this] { return loaded; };
        host.AppendRefused = [this] { return appendRefused; };
        host.SetIndicatorTimerEnabled = [this](bool on) { indicatorTimer = on; };
        host.SetKeyCount = [this](int count) { keyCount = count; };
        host.IndicatorHidden = [this] { return hidden; };
        host.UnhideIndicator = [this] { hidden = false; };
        host.TrackingResumed = [this] { ++resumed; };
        return host;
    }

    bool loaded = true;
    bool appendRefused = false;
    // The starting values are chosen so that a change is visible: a paused indicator timer reads
    // false, and a reset key count reads 0 instead of 42.
    bool indicatorTimer = true;
    bool hidden = false;
    int keyCount = 42;
    int resumed = 0;
    TestConfStore store;
    FakeTrayView tray;
};

TEST_F(DataModTest, NestedConfigModeActsOnlyOnTheOuterPair) {
    store.conf.AutoSave = true;
    TDataMod dm(store.conf, tray, Host());
    bool mainWinRan = false;
    dm.ProvideCommand(dm.MainWin, [&] { mainWinRan = true; });
    dm.UpdateFromConfig();
    // Tracking is set first so that entering configuration mode is a real change of tray state and
    // repaints.
    dm.SetTrackingState(tsTracking);
    ASSERT_TRUE(dm.AutoSaveTimer.isActive());
    const size_t repaintsBefore = tray.shown.size();

    EXPECT_TRUE(dm.EnterConfigMode());
    EXPECT_FALSE(dm.AutoSaveTimer.isActive());
    EXPECT_FALSE(indicatorTimer);
    EXPECT_EQ(dm.TrayState(), tsMenuSelected);
    EXPECT_EQ(tray.shown.back().hint, "Menu selected. Tracking Disabled.");
    EXPECT_EQ(tray.shown.back().icon, "ICON_MENU");
    EXPECT_FALSE(dm.MainWin->isEnabled());

    // The inner pair moves the counter from 1 to 2 and back to 1, and it must not resume anything.
    EXPECT_FALSE(dm.EnterConfigMode());
    EXPECT_FALSE(dm.LeaveConfigMode());
    EXPECT_EQ(dm.ConfigMode(), 1);
    EXPECT_FALSE(dm.AutoSaveTimer.isActive());
    EXPECT_FALSE(dm.MainWin->isEnabled());
    EXPECT_EQ(resumed, 0);

    EXPECT_TRUE(dm.LeaveConfigMode());
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(dm.ConfigMode(), 0);
    EXPECT_TRUE(dm.AutoSaveTimer.isActive());
    EXPECT_TRUE(indicatorTimer);
    EXPECT_EQ(dm.TrayState(), tsTracking);
    EXPECT_TRUE(dm.MainWin->isEnabled());
    // Exactly two repaints happen: the menu-selected icon on the outer enter and the tracking icon
    // on the outer leave.
    EXPECT_EQ(tray.shown.size(), repaintsBefore + 2);
}

// The program brackets every question with the controller's pair: a
// remembered answer still pauses tracking for its moment, and the counter
// is back at 0 afterwards.
TEST_F(DataModTest, ARememberedAnswerPausesTrackingAndLeavesTheCounterAtZero) {
    TDataMod dm(store.conf, tray, Host());
    dm.SetTrackingState(tsTracking);
    // The question dialog calls these hooks. They are cleared right after, because they capture
    // dm, which dies at the end of the test.
    ControllerConfigMode() = {[&] { dm.EnterConfigMode(); }, [&] { dm.LeaveConfigMode(); }};
    store.settings.WriteString("Dialogs\\StartTask", "DefaultAnswer", "6");
    const size_t repaintsBefore = tray.shown.size();

    const int answer =
        TuMsg::AskQuestion("Start the task now", "Start ?", "StartTask", true, false);
    ControllerConfigMode() = {};

    EXPECT_EQ(answer, TuMsg::kAnswerYes);
    EXPECT_EQ(dm.ConfigMode(), 0);
    EXPECT_EQ(dm.TrayState(), tsTracking);
    // The first repaint after the mark shows that tracking was paused while the question was
    // answered.
    ASSERT_GE(tray.shown.size(), repaintsBefore + 2);
    EXPECT_EQ(tray.shown[repaintsBefore].hint, kHintMenuSelected);
}

TEST_F(DataModTest, AnExtraLeaveIsReportedAndTheCounterStaysAtZero) {
    TDataMod dm(store.conf, tray, Host());
    // The extra leave throws AssertionFailure after the counter has already been reset, so the
    // next enter still moves it from 0 to 1.
    EXPECT_THROW(dm.LeaveConfigMode(), AssertionFailure);
    EXPECT_EQ(dm.ConfigMode(), 0);
    EXPECT_TRUE(dm.EnterConfigMode());  // the next modal window still pauses tracking
    EXPECT_TRUE(dm.LeaveConfigMode());
}

TEST_F(DataModTest, AutoSaveTurnedOffStaysOffAfterAModalWindow) {
    store.conf.AutoSave = false;
    store.conf.AutoSaveTime = 5;
    TDataMod dm(store.conf, tray, Host());
    dm.UpdateFromConfig();
    EXPECT_EQ(dm.AutoSaveTimer.interval(), 5 * 60000);
    // With AutoSave off, the leave's SetTimersEnabled(true) restarts only the indicator's timer.
    dm.EnterConfigMode();
    dm.LeaveConfigMode();
    EXPECT_FALSE(dm.AutoSaveTimer.isActive());
    EXPECT_TRUE(indicatorTimer);

    store.conf.AutoSaveTime = 0;  // a damaged setting: at least a minute
    dm.UpdateFromConfig();
    // 0 is raised to 1 minute by std::max, which gives 60000 ms.
    EXPECT_EQ(dm.AutoSaveTimer.interval(), 60000);
}

TEST_F(DataModTest, TrackingStatesAndTheirRepaints) {
    store.conf.AnimatedTryIcon = true;
    TDataMod dm(store.conf, tray, Host());
    dm.SetTrackingState(tsTracking);
    ASSERT_EQ(tray.shown.size(), 1u);
    EXPECT_TRUE(tray.shown.back().animated);
    EXPECT_EQ(tray.shown.back().hint, "Tracking in progress...");

    appendRefused = true;
    // A refused append turns a tracking request into tsProblem. Asking again with the problem
    // still shown does not repaint.
    dm.SetTrackingState(tsTracking);
    EXPECT_EQ(dm.TrayState(), tsProblem);
    ASSERT_EQ(tray.shown.size(), 2u);
    EXPECT_EQ(tray.shown.back().icon, "ICON_NOCOUNTING");
    EXPECT_FALSE(tray.shown.back().animated);
    EXPECT_EQ(tray.shown.back().hint, "Problem with tracking. Tracking disabled");
    dm.SetTrackingState(tsTracking);  // already shown: no repaint
    EXPECT_EQ(tray.shown.size(), 2u);

    store.conf.AnimatedTryIcon = false;
    appendRefused = false;
    // Back to tracking with animation off: the counting icon returns without animating.
    dm.SetTrackingState(tsTracking);
    EXPECT_EQ(tray.shown.back().icon, "ICON_COUNTING");
    EXPECT_FALSE(tray.shown.back().animated);
}

TEST_F(DataModTest, UpdateFromConfigTable) {
    struct Case {
        bool dumb, teacher, trace, loaded;
        bool vexoChecked, teachEnabled, teachChecked, traceChecked, describeEnabled, reportEnabled;
    };
    const Case cases[] = {
        {false, true, true, true, true, true, true, true, true, true},
        {true, true, false, false, false, false, false, false, false, false},
        {false, false, false, true, true, true, false, false, false, true},
        {true, false, true, false, false, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        TDataModHost host = Host();
        // Starts opposite to the expected value, so the check proves the host was actually told.
        bool tracing = !c.trace;
        host.SetUnknownAppsTracing = [&](bool on) { tracing = on; };
        // The store is shared across rows, but each row builds a fresh controller, so no row's
        // actions carry over to the next.
        TDataMod dm(store.conf, tray, host);
        // The windows of these commands are not part of this test.
        for (QAction* a : {dm.Report, dm.ViewLog, dm.DescribeApps, dm.ActionExportMDB})
            dm.ProvideCommand(a, [] {});
        store.conf.DumbMode = c.dumb;
        store.conf.ShowTeacher = c.teacher;
        store.conf.TraceUnknownApps = c.trace;
        loaded = c.loaded;
        dm.UpdateFromConfig();
        EXPECT_EQ(dm.VexoMode->isChecked(), c.vexoChecked);
        EXPECT_EQ(dm.ActionUseTeach->isEnabled(), c.teachEnabled);
        EXPECT_EQ(dm.ActionUseTeach->isChecked(), c.teachChecked);
        EXPECT_EQ(dm.TraceApps->isChecked(), c.traceChecked);
        EXPECT_EQ(tracing, c.trace);
        EXPECT_EQ(dm.DescribeApps->isEnabled(), c.describeEnabled);
        EXPECT_EQ(dm.Report->isEnabled(), c.reportEnabled);
        EXPECT_EQ(dm.ViewLog->isEnabled(), c.reportEnabled);
        EXPECT_EQ(dm.ActionExportMDB->isEnabled(), c.reportEnabled);
    }
}

TEST_F(DataModTest, CommandsWithoutTheirWindowStayDisabled) {
    TDataMod dm(store.conf, tray, Host());
    dm.UpdateFromConfig();
    dm.EnterConfigMode();
    dm.LeaveConfigMode();
    // None of these has a command in this test, so they stay disabled even with a project loaded
    // and after a full enter and leave of configuration mode.
    for (QAction* a : {dm.MainWin, dm.Report, dm.ViewLog, dm.Config, dm.AboutEx, dm.ActionAddTask,
                       dm.RestoreIndic, dm.ActionExportMDB})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(dm.ExitApp->isEnabled());
    EXPECT_EQ(tray.menu, &dm.TrayMenu);
    // The ampersands are stripped because mnemonic markers may have been added to the caption.
    EXPECT_EQ(dm.TrayMenu.defaultAction()->text().remove(u'&'), " - Tempiro Desk Chronicle -");
}

// Each instance counts the WM_PROJECTCHANGED messages it receives.
class CountingForm : public KForm {
public:
    bool event(QEvent* e) override {
        if (PrivateMessageOf(e) == WM_PROJECTCHANGED) ++projectChanged;
        return KForm::event(e);
    }
    int projectChanged = 0;
};

TEST_F(DataModTest, AChangeOfTheCurrentProjectReachesEveryFormAndResetsTheKeyCount) {
    TDataMod dm(store.conf, tray, Host());
    TestTree tree;
    TPrjElement* work = tree.Add(kProjectElementID, tree.root, "Work");
    CountingForm a, b;
    dm.AttachProjectEvents(&tree.project);
    tree.project.SetCurrentProject(work);
    EXPECT_EQ(keyCount, 0);
    // Still 0 here because the message is posted; it arrives only once events are processed, and
    // then in both forms.
    EXPECT_EQ(a.projectChanged, 0);  // posted
    QCoreApplication::processEvents();
    EXPECT_EQ(a.projectChanged, 1);
    EXPECT_EQ(b.projectChanged, 1);
}

TEST_F(DataModTest, ATrayClickUnhidesTheIndicator) {
    TDataMod dm(store.conf, tray, Host());
    // With the indicator hidden, a click unhides it. processEvents is needed because the click is
    // queued.
    hidden = true;
    tray.click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(hidden);
}

// A panel's call that clicked the icon gets its answer before the command's
// window opens (the main window runs until it is closed).
TEST_F(DataModTest, ATrayClickReturnsBeforeItsCommandRuns) {
    TDataMod dm(store.conf, tray, Host());
    int opened = 0;
    dm.ProvideCommand(dm.MainWin, [&] { ++opened; });
    tray.click();
    // The command has not run yet right after the click; it runs on the next pass of event
    // processing.
    EXPECT_EQ(opened, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace kairon

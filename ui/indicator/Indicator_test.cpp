/*
 * Tests for the TfIndicator window, each building its own indicator over IndicatorFixture's data
 * and a TIndicatorHost whose callbacks a test replaces to count calls or script answers. They
 * cover the project buttons and the deferred switch they trigger, the to-do combo and its
 * right-click editing, coalesced rebuilds after posted project changes, priority bars, captions
 * and colours per tracking state, the log graph, the heartbeat, config mode, positioning, closing,
 * hiding and opacity. Process-wide flags such as OwnProcessId, RestorePositions and
 * ApplicationClosing are set inside a test and put back before it ends.
 */
#include "ui/indicator/Indicator.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QToolButton>

#include <optional>

#include "base/testing/FixedClock.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Variables.h"
#include "ui/indicator/IndicatorList.h"
#include "ui/indicator/LogGraph.h"
#include "ui/indicator/TodoCombo.h"
#include "ui/indicator/TodoItemDelegate.h"
#include "ui/kit/PrivateMessages.h"
#include "ui/testing/IndicatorFixture.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

class IndicatorTest : public ::testing::Test {
protected:
    // Every test starts with OwnWindowActive cleared, since it is process-wide and an earlier test
    // may have left it set.
    IndicatorTest() { OwnWindowActive.store(false); }
    // Keeps Buttons() order, which the layout checks read as top-to-bottom order.
    std::vector<QString> ButtonTexts(TfIndicator& indicator) {
        std::vector<QString> texts;
        for (QToolButton* b : indicator.ProjectButtons->Buttons()) texts.push_back(b->text());
        return texts;
    }
    // Declared before f, so member initialisation order builds the application before the
    // fixture's objects.
    QApplication& app = TestApplication();  // before any widget
    IndicatorFixture f;
};

TEST_F(IndicatorTest, ProjectButtonsForEnabledProjectsOnly) {
    TfIndicator indicator(f.dataMod, f.store.conf, f.Host());
    indicator.RebuildProjectButtons();
    // The default project is made by asking for the current project.
    std::vector<QString> expected = {"Website", "Accounting", "Research"};
    std::vector<QString> texts = ButtonTexts(indicator);
    // "Other apps" is removed so only the enabled projects are compared.
    std::erase(texts, QString("Other apps"));
    EXPECT_EQ(texts, expected);
    const auto& buttons = indicator.ProjectButtons->Buttons();
    ASSERT_GE(buttons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Tops run 5, 29, 53: a 24-pixel pitch with 20-pixel buttons leaves a 4-pixel gap.
        EXPECT_EQ(buttons[i]->geometry().top(), 5 + 24 * i);
        EXPECT_EQ(buttons[i]->geometry().height(), 20);
    }
    EXPECT_TRUE(buttons[0]->isChecked());
    // The two extra actions come before the project entries; the last test reaches Research at
    // index 4.
    EXPECT_EQ(indicator.MoveTo.actions().size(), 2 + qsizetype(buttons.size()));
    // 24 per button + caption + info + to-do + toolbar + 15.
    EXPECT_EQ(indicator.height(), 24 * int(buttons.size()) + 39 + 13 + 24 + 15);
}

TEST_F(IndicatorTest, AButtonClickSwitchesProjectAtTheNextWaiterTickAndSurvivesADeletion) {
    TfIndicator indicator(f.dataMod, f.store.conf, f.Host());
    indicator.RebuildProjectButtons();
    // Undocked, the waiter has nothing to do until a click.
    indicator.move(300, 200);
    indicator.SnapToEdges();
    ASSERT_FALSE(indicator.BPan->isVisibleTo(&indicator));
    EXPECT_FALSE(indicator.WaiterTimer.isActive());
    indicator.ProjectButtons->Buttons()[2]->click();  // Research
    // The click only queues the switch; the current project is still Website.
    EXPECT_EQ(f.tree.project.CurrentProject(), f.website);
    EXPECT_TRUE(indicator.WaiterTimer.isActive());
    // Called directly rather than waiting for the timer to fire.
    indicator.WaiterTimerTimer();
    EXPECT_EQ(f.tree.project.CurrentProject(), f.research);
    EXPECT_FALSE(indicator.WaiterTimer.isActive());

    indicator.ProjectButtons->Buttons()[1]->click();  // Accounting, then deleted
    f.tree.project.DeleteElement(f.accounting);
    // The queued target no longer exists, so the tick skips the switch and Research stays current.
    indicator.WaiterTimerTimer();  // nothing to switch to: skipped
    EXPECT_EQ(f.tree.project.CurrentProject(), f.research);
}

TEST_F(IndicatorTest, ToDoListByPriorityWithTheActiveTaskSelectedAndNoTaskStarted) {
    TIndicatorHost host = f.Host();
    int started = 0;
    host.StartTodoItem = [&](TProject&, const QUuid&) { ++started; };
    TfIndicator indicator(f.dataMod, f.store.conf, host);
    int rebuilds = 0;
    QObject::connect(&indicator, &TfIndicator::ToDoListRebuilt, [&] { ++rebuilds; });
    // Three requests made before the event loop runs collapse into one rebuild.
    for (int i = 0; i < 3; ++i) indicator.RequestTodoRefresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(rebuilds, 1);

    ASSERT_EQ(indicator.cbToDo->count(), 3);
    // The leading digit is 5 minus the priority (see the bar test), so the list runs from the
    // highest priority down.
    EXPECT_EQ(indicator.cbToDo->itemText(0), "1Fix the login form");
    EXPECT_EQ(indicator.cbToDo->itemText(1), "3Write the release notes");
    EXPECT_EQ(indicator.cbToDo->itemText(2), "5Tidy the style sheet");
    // Row 1 is selected programmatically to match the active task, which must not start it.
    EXPECT_EQ(indicator.cbToDo->currentIndex(), 1);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(indicator.pToDo->isVisibleTo(&indicator));

    // Only activated, the user's choice, starts a task; a current-index change does not.
    emit indicator.cbToDo->activated(0);  // the user's choice
    EXPECT_EQ(started, 1);
}

TEST_F(IndicatorTest, ARightClickOnATaskEditsItAndNeverStartsIt) {
    // Run once with the editor reporting a change and once with it reporting none.
    for (const bool edited : {true, false}) {
        SCOPED_TRACE(edited);
        TIndicatorHost host = f.Host();
        int started = 0;
        std::vector<QUuid> editedTasks;
        host.StartTodoItem = [&](TProject&, const QUuid&) { ++started; };
        host.EditTodoItem = [&](TProject&, const QUuid& guid) {
            editedTasks.push_back(guid);
            return edited;
        };
        TfIndicator indicator(f.dataMod, f.store.conf, host);
        indicator.RequestTodoRefresh();
        QCoreApplication::processEvents();
        int rebuilds = 0;
        QObject::connect(&indicator, &TfIndicator::ToDoListRebuilt, [&] { ++rebuilds; });

        TTodoCombo& combo = *indicator.cbToDo;
        combo.showPopup();
        QWidget* list = combo.view()->viewport();
        // The popup may appear after showPopup returns, so the test polls for it.
        ASSERT_TRUE(PollUntil([&] { return list->isVisible(); }));
        // x = 4 lies inside the row; y is the centre of row 0.
        const QPoint row0(4, combo.view()->visualRect(combo.model()->index(0, 0)).center().y());
        for (const QEvent::Type type :
             {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Move carries no button, press holds the right button, and release has none held.
            const Qt::MouseButton button =
                type == QEvent::MouseMove ? Qt::NoButton : Qt::RightButton;
            QMouseEvent event(type, row0, list->mapToGlobal(row0), button,
                              type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(list, &event);
        }
        QCoreApplication::processEvents();
        // The right click closes the popup as well as opening the editor.
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(started, 0);
        ASSERT_EQ(editedTasks.size(), 1u);
        EXPECT_EQ(editedTasks[0], f.website->Tasks.Items(0)->GUID);  // "Fix the login form", row 0
        // The list is rebuilt only when the editor reports that it changed the task.
        EXPECT_EQ(rebuilds, edited ? 1 : 0);
    }
}

TEST_F(IndicatorTest, TwoProjectChangesRebuildButtonsAndListOnceEach) {
    TfIndicator indicator(f.dataMod, f.store.conf, f.Host());
    int buttons = 0, lists = 0;
    QObject::connect(&indicator, &TfIndicator::ProjectButtonsRebuilt, [&] { ++buttons; });
    QObject::connect(&indicator, &TfIndicator::ToDoListRebuilt, [&] { ++lists; });
    // Two messages are posted before either is handled; the indicator must merge them.
    PostToAllForms(WM_PROJECTCHANGED);
    PostToAllForms(WM_PROJECTCHANGED);
    QCoreApplication::processEvents();
    // A second pass catches any work the first pass posted.
    QCoreApplication::processEvents();
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(lists, 1);
}

TEST_F(IndicatorTest, PriorityBarsOfOneItem) {
    QStandardItemModel model;
    const QColor silver(0xC0, 0xC0, 0xC0), maroon(0x80, 0, 0), red(0xFF, 0, 0);
    struct Case {
        int priority;
        std::vector<QColor> bars;  // bar 0 (lowest) first
    };
    const Case cases[] = {
        {0, {maroon, silver, silver, silver, silver}},
        {2, {maroon, maroon, maroon, silver, silver}},
        {4, {maroon, maroon, maroon, red, red}},
    };
    for (const Case& c : cases) {
        model.clear();
        // The text's leading digit follows the list's format, 5 minus the priority.
        auto* item = new QStandardItem(QString::number(5 - c.priority) + "Task");
        item->setData(c.priority, kTodoPriorityRole);
        model.appendRow(item);
        QImage image(184, 53, QImage::Format_RGB32);
        QPainter painter(&image);
        TTodoItemDelegate::DrawItem(painter, image.rect(), model.index(0, 0), false, false);
        painter.end();
        // Bars are sampled at x = 164 and y = 46 - 10i, so bar 0 is at y = 46 and bar 4 at y = 6.
        // Priority p lights p + 1 bars, and lit bars 3 and 4 are red: priority 2 gives three
        // maroon bars and priority 4 gives three maroon and two red.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(QColor(image.pixel(184 - 21 + 1, 42 - 10 * i + 4)), c.bars[i])
                << "priority " << c.priority << " bar " << i;
    }
}

TEST_F(IndicatorTest, CaptionsAndColourTable) {
    // The application in use before the program's own window came to the
    // front is the previous entry.
    f.tree.project.SetActiveElement(f.editor);
    struct Case {
        const char* what;
        bool secondForm, ownForeground, activeElement, threadActive;
        QString project, app;
        QColor colour;
    };
    // Colour 0 is active tracking, 1 is idle, and 2 applies whenever a second form exists or our
    // own window is in front. The application name stays "Code editor" even with no active
    // element, because the editor was made active earlier.
    const Case cases[] = {
        {"tracking, active", false, false, true, true, "Website", "Code editor", kActivityColors[0]},
        {"tracking, idle", false, false, true, false, "Website", "Code editor", kActivityColors[1]},
        {"second form", true, false, true, true, "MENU SELECTED", "Code editor", kActivityColors[2]},
        {"own window in front", false, true, true, false, "MENU SELECTED", "Code editor",
         kActivityColors[2]},
        {"second form, no element", true, false, false, true, "MENU SELECTED", "Code editor",
         kActivityColors[2]},
    };
    // Foreground process 4242 therefore counts as our own window.
    OwnProcessId = 4242;
    for (const Case& c : cases) {
        TIndicatorHost host = f.Host();
        host.ForegroundProcessId = [&] { return c.ownForeground ? 4242u : 999u; };
        host.ActivityActive = [&] { return c.threadActive; };
        TfIndicator indicator(f.dataMod, f.store.conf, host);
        // While a second KForm exists, the caption shows MENU SELECTED.
        std::unique_ptr<KForm> second(c.secondForm ? new KForm : nullptr);
        f.tree.project.SetActiveElement(c.activeElement ? f.editor : nullptr);
        indicator.TimerTimer();
        EXPECT_EQ(indicator.UnionName->text(), c.project) << c.what;
        EXPECT_EQ(indicator.ElementName->text(), c.app) << c.what;
        EXPECT_EQ(indicator.CapP->palette().color(QPalette::Window), c.colour) << c.what;
    }
    // Reset so later tests do not treat process 4242 as their own.
    OwnProcessId = 0;
}

// The confirmed mark comes and goes with each tick; the move arrow below it
// stays where the user aims at it.
TEST_F(IndicatorTest, TheMoveArrowStaysPutWhenTheConfirmedMarkComesAndGoes) {
    f.tree.project.SetActiveElement(f.editor);
    bool confirmed = true;
    TIndicatorHost host = f.Host();
    host.FinderConfirmed = [&] { return confirmed; };
    TfIndicator indicator(f.dataMod, f.store.conf, host);
    indicator.show();
    auto* sb = indicator.findChild<QToolButton*>(QStringLiteral("sb"));
    ASSERT_NE(sb, nullptr);
    std::optional<QRect> place;
    // The mark is shown, hidden and shown again; the arrow must keep one place throughout.
    for (const bool mark : {true, false, true}) {
        confirmed = mark;
        indicator.TimerTimer();
        // Layout requests are flushed so the geometry reflects the mark's new visibility before it
        // is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ASSERT_EQ(indicator.ConfImg->isVisible(), mark);
        const QRect now(sb->mapTo(&indicator, QPoint(0, 0)), sb->size());
        // The first pass records the reference place.
        if (!place) place = now;
        EXPECT_EQ(now, *place) << (mark ? "with" : "without") << " the mark";
    }
}

TEST_F(IndicatorTest, MenuSelectedWithoutAPreviousApplicationShowsTestMode) {
    TIndicatorHost host = f.Host();
    // With no project and a second form present, the element caption falls back to test mode.
    host.Project = [] { return nullptr; };
    TfIndicator indicator(f.dataMod, f.store.conf, host);
    KForm second;
    indicator.TimerTimer();
    EXPECT_EQ(indicator.UnionName->text(), "MENU SELECTED");
    EXPECT_EQ(indicator.ElementName->text(), "test mode");
}

TEST_F(IndicatorTest, WithoutAnActiveElementThePreviousTextsStay) {
    f.tree.project.SetActiveElement(f.editor);
    int finderCalls = 0;
    TIndicatorHost host = f.Host();
    host.UpdateFinder = [&] { ++finderCalls; };
    TfIndicator indicator(f.dataMod, f.store.conf, host);
    indicator.TimerTimer();
    f.tree.project.SetActiveElement(nullptr);
    finderCalls = 0;
    indicator.TimerTimer();
    EXPECT_EQ(indicator.UnionName->text(), "Website");
    EXPECT_EQ(indicator.ElementName->text(), "Code editor");
    // UpdateFinder was reset to 0 after the first tick, so both calls come from the second tick
    // with no active element.
    EXPECT_EQ(finderCalls, 2);  // the tick's own and one more
}

TEST_F(IndicatorTest, TheFirstTickAppendsTheGatheredSecondsAsOneBar) {
    FixedClock clock(46000.5);
    int64_t total = 450;
    TIndicatorHost host = f.Host();
    // The host hands over the gathered seconds and zeroes them, as a consumer would.
    host.TakeTotalSeconds = [&] { return std::exchange(total, 0); };
    TfIndicator indicator(f.dataMod, f.store.conf, host);
    const int rows = indicator.Graph->ValuesCount();
    ASSERT_GT(rows, 0);
    indicator.TimerTimer();
    // Truncation matters here: 450 * 100 / 600 is exactly 75, and 451 seconds would also give 75.
    EXPECT_EQ(indicator.Graph->Value(rows - 1), 75);  // Trunc(450 * 100 / 600)
    EXPECT_EQ(total, 0);
    total = 300;
    // FixedClock does not advance, so the tick stays in the same slot and the 300 seconds are not
    // appended.
    indicator.TimerTimer();  // the same slot: nothing appended
    EXPECT_EQ(indicator.Graph->Value(rows - 1), 75);
}

TEST_F(IndicatorTest, AGraphResizeFillsEveryRowFromTheLog) {
    FixedClock clock(46000.5);
    std::vector<std::pair<bool, TDateTime>> asked;
    TIndicatorHost host = f.Host();
    // The first query returns 600 seconds (100), the second 300 (50), and every later one 0.
    host.SecondsInPeriod = [&](bool continued, TDateTime start, TDateTime) {
        asked.push_back({continued, start});
        return int64_t(asked.size() == 1 ? 600 : asked.size() == 2 ? 300 : 0);
    };
    TfIndicator indicator(f.dataMod, f.store.conf, host);
    // Queries made during construction are dropped so only the resize's queries are counted.
    asked.clear();
    indicator.Graph->resize(36, 20);  // 10 rows
    QResizeEvent resize(QSize(36, 20), QSize(36, 30));
    QCoreApplication::sendEvent(indicator.Graph, &resize);
    ASSERT_EQ(asked.size(), 10u);
    EXPECT_FALSE(asked[0].first);  // the newest row scans from the end of the log
    EXPECT_TRUE(asked[1].first);
    // Rows are 1/144 apart, the same span whose 600 seconds make a full 100 bar.
    EXPECT_NEAR(asked[0].second - asked[1].second, 1.0 / 144, 1e-9);
    // Row 9 is the newest, filled by the first query.
    EXPECT_EQ(indicator.Graph->Value(9), 100);
    EXPECT_EQ(indicator.Graph->Value(8), 50);
    EXPECT_EQ(indicator.Graph->Value(7), 0);
}

// When a window of ours closes, tracking resumes with a look at the window
// in front as soon as the closing is done, not a heartbeat later; a heartbeat
// turned off again before that stays off.
TEST_F(IndicatorTest, TheHeartbeatTurnedOnLooksAtTheWindowInFrontAtOnce) {
    int finderCalls = 0;
    TIndicatorHost host = f.Host();
    host.UpdateFinder = [&] { ++finderCalls; };
    TfIndicator indicator(f.dataMod, f.store.conf, host);
    indicator.SetHeartbeatEnabled(false);
    // Turning the heartbeat on posts the look as a queued call instead of making it inside this
    // call.
    indicator.SetHeartbeatEnabled(true);
    EXPECT_EQ(finderCalls, 0) << "looked while the caller was still closing its window";
    // Delivering only the posted meta-calls runs the deferred look.
    QCoreApplication::sendPostedEvents(&indicator, QEvent::MetaCall);
    EXPECT_GE(finderCalls, 1);

    finderCalls = 0;
    indicator.SetHeartbeatEnabled(true);
    // Turning it off before delivery cancels the pending look.
    indicator.SetHeartbeatEnabled(false);
    QCoreApplication::sendPostedEvents(&indicator, QEvent::MetaCall);
    EXPECT_EQ(finderCalls, 0);
}

TEST_F(IndicatorTest, ConfigModeLeavesTheTopLayerOnlyAtTheOuterPair) {
    TfIndicator indicator(f.dataMod, f.store.conf, f.Host());
    // Config mode nests: only the first enter leaves the top layer, recorded as false.
    indicator.EnterConfigMode();
    indicator.EnterConfigMode();
    indicator.LeaveConfigMode();
    EXPECT_EQ(f.layerChanges, std::vector<bool>{false});
    // Only the outer leave restores the top layer, recorded as true.
    indicator.LeaveConfigMode();
    EXPECT_EQ(f.layerChanges, (std::vector<bool>{false, true}));
}

TEST_F(IndicatorTest, StartedWithNoposTheStoredPositionIsNotApplied) {
    TfIndicator indicator(f.dataMod, f.store.conf, f.Host());
    indicator.move(400, 300);
    // Away from every edge of the screen, where nothing docks.
    f.store.conf.IndicatorX = 200;
    f.store.conf.IndicatorY = 150;
    // RestorePositions is global, so it is saved and put back.
    const bool saved = RestorePositions;
    RestorePositions = false;
    // With restoring off, the position set by move stays.
    indicator.RestorePosition();
    EXPECT_EQ(indicator.pos(), QPoint(400, 300));
    RestorePositions = true;
    indicator.RestorePosition();
    EXPECT_EQ(indicator.pos(), QPoint(200, 150));
    RestorePositions = saved;
}

TEST_F(IndicatorTest, ClosingIsRefusedUnlessTheProgramCloses) {
    TfIndicator indicator(f.dataMod, f.store.conf, f.Host());
    QCloseEvent refused;
    // A close event is refused while the program is not closing.
    QCoreApplication::sendEvent(&indicator, &refused);
    EXPECT_FALSE(refused.isAccepted());
    ApplicationClosing.store(true);
    QCloseEvent accepted;
    QCoreApplication::sendEvent(&indicator, &accepted);
    // Cleared before the assertion so a failure cannot leave it set for later tests.
    ApplicationClosing.store(false);
    EXPECT_TRUE(accepted.isAccepted());
}

TEST_F(IndicatorTest, WithoutATrayTheIndicatorIsNeverHidden) {
    f.tray.available = false;
    TfIndicator indicator(f.dataMod, f.store.conf, f.Host());
    indicator.show();
    // With no tray there is no way to bring the indicator back, so the request is ignored and not
    // stored.
    indicator.SetHidden(true);
    EXPECT_TRUE(indicator.isVisible());
    EXPECT_FALSE(f.store.conf.HideIndicator);
    f.tray.available = true;
    indicator.SetHidden(true);
    EXPECT_FALSE(indicator.isVisible());
    EXPECT_TRUE(f.store.conf.HideIndicator);
}

TEST_F(IndicatorTest, TransparencyIsClampedAndClearingItMakesTheWindowOpaque) {
    TfIndicator indicator(f.dataMod, f.store.conf, f.Host());
    f.store.conf.ckTransp = true;
    f.store.conf.Transp = 250;
    // 250 is above the accepted range and is clamped to fully opaque.
    indicator.ApplySettings();
    EXPECT_DOUBLE_EQ(indicator.windowOpacity(), 1.0);
    f.store.conf.Transp = 50;
    indicator.ApplySettings();
    EXPECT_LT(indicator.windowOpacity(), 0.6);
    // Unchecking makes the window opaque no matter what Transp holds.
    f.store.conf.ckTransp = false;
    indicator.ApplySettings();
    EXPECT_DOUBLE_EQ(indicator.windowOpacity(), 1.0);
}

// The move also makes the target the current project, as the move arrow's
// tooltip and its menu's title say.
TEST_F(IndicatorTest, MoveToMovesTheApplicationInUseBeforeTheProgramCameToTheFront) {
    TIndicatorHost host = f.Host();
    // Reparents the element and returns it, which is enough for the indicator's move path.
    host.MoveElementToProject = [](TPrjElement* element, TPrjElement* project) {
        element->SetParent(project);
        return element;
    };
    TfIndicator indicator(f.dataMod, f.store.conf, host);
    indicator.RebuildProjectButtons();
    f.tree.project.SetActiveElement(f.editor);
    // Clearing the active element makes the editor the previous element, the one the move targets.
    f.tree.project.SetActiveElement(nullptr);  // the indicator came to the front
    // Index 4 is Research, after the two leading actions.
    indicator.MoveTo.actions()[4]->trigger();  // Research
    EXPECT_EQ(f.editor->Parent, f.research);
    EXPECT_EQ(f.tree.project.CurrentProject(), f.research);
    // The move does not make the editor active again; it stays the previous element.
    EXPECT_EQ(f.tree.project.ActiveElement(), nullptr);
    EXPECT_EQ(f.tree.project.PreviousElement(), f.editor);
    const auto* sb = indicator.findChild<QToolButton*>(QStringLiteral("sb"));
    ASSERT_NE(sb, nullptr);
    for (const QString& text : {sb->toolTip(), indicator.MoveTo.actions()[0]->text()})
        EXPECT_TRUE(text.contains(QStringLiteral("make"), Qt::CaseInsensitive) &&
                    text.contains(QStringLiteral("current"), Qt::CaseInsensitive))
            << text.toStdString();
}

}  // namespace
}  // namespace kairon

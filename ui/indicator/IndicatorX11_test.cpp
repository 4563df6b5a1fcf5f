// The indicator on a real X display with a window manager: a screenshot over
// a fixture project, and docking to the right edge by a drag with the mouse,
// collapsing when the pointer leaves and expanding on the strip.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/ServerGeometry.h"
#include "platform/testing/Xdotool.h"
#include "tracking/Variables.h"
#include "ui/indicator/Indicator.h"
#include "ui/indicator/IndicatorList.h"
#include "ui/indicator/TodoCombo.h"
#include "ui/testing/IndicatorFixture.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

void MovePointer(QPoint p) {
    ASSERT_TRUE(Xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())}));
}

// Where the X server has the window. Qt's idea of the window's place is the
// one it asked for, which the window manager may grant only later: a click
// aimed by it before then misses the window.
QPoint ServerPlace(const QWidget& window) { return ServerGeometry(window.winId()).topLeft(); }

// Where the X server has the point At of Widget.
QPoint OnServer(const QWidget& widget, QPoint at) {
    return ServerPlace(*widget.window()) + widget.mapTo(widget.window(), at);
}

// Notes whether a left-button press reached a widget.
class PressSeen : public QObject {
public:
    explicit PressSeen(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) seen = true;
        return false;
    }
    bool seen = false;
};

class IndicatorX11Test : public ::testing::Test {
protected:
    IndicatorX11Test() {
        RestorePositions = true;
        f.store.conf.IndicatorX = 600;
        f.store.conf.IndicatorY = 300;
        f.tree.project.SetActiveElement(f.editor);
    }
    QApplication& app = TestApplication();
    IndicatorFixture f;
};

// The indicator is small: with the fixture's names every text shows whole,
// and a long project name or task is cut with an ellipsis, whole in the
// tooltip, without widening the window.
TEST_F(IndicatorX11Test, ScreenshotOverAFixtureProject) {
    const QString longProject = QString("Website relaunch for the customer ").repeated(4).left(120);
    const QString longTask = QString("Fix the login form ").repeated(4).left(60);
    const struct {
        const char* shot;
        QString project;
        QString task;
        bool cut;
    } rounds[] = {
        {"indicator.png", "Website", "Fix the login form", false},
        {"indicator-long.png", longProject, longTask, true},
    };
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.shot);
        IndicatorFixture names;
        names.website->Caption = r.project;
        names.website->Tasks.Items(2)->ActionItem = r.task;  // the started task, shown closed
        names.tree.project.SetActiveElement(names.editor);
        names.store.conf.IndicatorX = 600;
        names.store.conf.IndicatorY = 300;
        TfIndicator indicator(names.dataMod, names.store.conf, names.Host());
        indicator.show();
        ASSERT_TRUE(PollUntil(
            [&] { return indicator.windowHandle() && indicator.windowHandle()->isExposed(); }));
        const int width = indicator.width();
        indicator.TimerTimer();
        ASSERT_TRUE(PollUntil([&] { return indicator.cbToDo->count() == 3; }));
        EXPECT_EQ(indicator.UnionName->text(), r.project);
        EXPECT_EQ(indicator.ElementName->text(), "Code editor");
        EXPECT_TRUE(indicator.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(indicator.width(), width);
        ExpectWholeAndApart(indicator);

        const std::string tooltip = r.cut ? r.project.toStdString() : "";
        EXPECT_EQ(
            TooltipAt(*indicator.UnionName, indicator.UnionName->rect().center()).toStdString(),
            tooltip);
        QToolButton* button = indicator.ProjectButtons->Buttons()[0];
        EXPECT_EQ(TooltipAt(*button, button->rect().center()).toStdString(), tooltip);

        ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
        EXPECT_TRUE(indicator.grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/") + r.shot));
    }
}

TEST_F(IndicatorX11Test, DraggedToTheRightEdgeItDocksCollapsesAndExpands) {
    TfIndicator indicator(f.dataMod, f.store.conf, f.Host());
    indicator.show();
    ASSERT_TRUE(PollUntil(
        [&] { return indicator.windowHandle() && indicator.windowHandle()->isExposed(); }));
    ASSERT_TRUE(PollUntil([&] { return indicator.pos() == QPoint(600, 300); }));
    ASSERT_TRUE(PollUntil([&] { return ServerPlace(indicator) == QPoint(600, 300); }))
        << "the window manager did not put the indicator where it asked";
    // Undocked, nothing can collapse: the waiter does not tick.
    EXPECT_FALSE(indicator.WaiterTimer.isActive());
    QWidget elsewhere;  // another application's window stands in
    elsewhere.setGeometry(100, 100, 200, 100);
    elsewhere.show();

    const int screenRight = indicator.screen()->geometry().right() + 1;
    // Aimed from where the X server has the window: right after mapping,
    // Qt's own idea of its place on the screen may still be stale.
    const QPoint grip =
        ServerPlace(indicator) +
        indicator.UnionName->mapTo(&indicator, indicator.UnionName->rect().center());
    MovePointer(grip);
    // The press goes where the X server has the pointer: wait until the
    // caption knows the pointer is over it, and then until it has the press.
    ASSERT_TRUE(PollUntil([&] { return indicator.UnionName->underMouse(); }))
        << "the pointer never entered the caption";
    PressSeen press(*indicator.UnionName);
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    ASSERT_TRUE(PollUntil([&] { return press.seen; })) << "the press never reached the caption";
    // Step by step, so every move sees the window where the last one left it.
    const int target = screenRight - indicator.width() - 15 + (grip.x() - 600);
    for (int x = grip.x(); x < target; x += 40) MovePointer({x, grip.y()});
    MovePointer({target, grip.y()});
    MovePointer({target + 1, grip.y()});
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    ASSERT_TRUE(PollUntil([&] {
        return indicator.pos().x() == screenRight + 1 - indicator.width();
    })) << "x "
        << indicator.pos().x();
    EXPECT_EQ(indicator.StripSide(), TDockSide::Right);
    EXPECT_TRUE(indicator.BPan->isVisible());

    // Another window in front, the pointer away: the indicator collapses.
    // That window is wherever the window manager put it.
    const auto elsewhereCentre = [&] { return elsewhere.mapToGlobal(elsewhere.rect().center()); };
    MovePointer(elsewhereCentre());
    ASSERT_TRUE(Xdotool({"click", "1"}));
    ASSERT_TRUE(PollUntil([&] { return indicator.Collapsed(); }));
    EXPECT_EQ(indicator.mask().boundingRect(), indicator.BPan->geometry());
    EXPECT_FALSE(indicator.WaiterTimer.isActive());

    // The pointer on the strip expands it again.
    MovePointer(indicator.mapToGlobal(indicator.BPan->geometry().center()));
    ASSERT_TRUE(PollUntil([&] { return !indicator.Collapsed(); }));
    EXPECT_TRUE(indicator.mask().isEmpty());
    // Expanded on its edge, it collapses again once the pointer leaves.
    MovePointer(elsewhereCentre());
    ASSERT_TRUE(PollUntil([&] { return indicator.Collapsed(); }));
}

TEST_F(IndicatorX11Test, ManyProjectsFitTheScreenAndEveryProjectIsReachable) {
    for (const int added : {50, 5000}) {
        SCOPED_TRACE(added);
        IndicatorFixture many;
        TPrjElement* last = nullptr;
        for (int i = 0; i < added; ++i)
            last = many.tree.Add(kProjectElementID, many.tree.root, QString("Project %1").arg(i));
        many.tree.project.SetCurrentProject(last);
        many.store.conf.IndicatorX = 600;
        many.store.conf.IndicatorY = 300;
        TfIndicator indicator(many.dataMod, many.store.conf, many.Host());
        indicator.show();
        ASSERT_TRUE(PollUntil(
            [&] { return indicator.windowHandle() && indicator.windowHandle()->isExposed(); }));
        // Placed away from the edges, where it never collapses (moved back
        // there should the window manager's first placement differ).
        const QPoint away(600, 300);
        ASSERT_TRUE(PollUntil([&] {
            // Where the X server has the window: the widget may hold the
            // place it was asked for while the window sits where it was
            // first mapped.
            if (ServerPlace(indicator) != away) indicator.windowHandle()->setPosition(away);
            return ServerPlace(indicator) == away && !indicator.Collapsed();
        })) << ServerPlace(indicator).x()
            << "," << ServerPlace(indicator).y();
        const QRect screen = indicator.screen()->availableGeometry();
        EXPECT_LE(indicator.frameGeometry().height(), screen.height());

        // The current project has its button; the others are a button or
        // an item of the last button's menu, each once.
        const auto& buttons = indicator.ProjectButtons->Buttons();
        ASSERT_GE(buttons.size(), 2u);
        QStringList reachable;
        QToolButton* lastButton = buttons.back();
        for (QToolButton* button : buttons)
            if (button != lastButton) reachable << button->text();
        EXPECT_TRUE(reachable.contains(last->GetShowAs()));
        const QPoint onLast = OnServer(*lastButton, lastButton->rect().center());
        MovePointer(onLast);
        ASSERT_TRUE(Xdotool({"click", "1"}));
        ASSERT_TRUE(PollUntil([&] { return indicator.MoreProjects.isVisible(); }))
            << "the menu of the other projects did not open";
        EXPECT_TRUE(screen.contains(indicator.MoreProjects.geometry()));
        for (const QAction* item : indicator.MoreProjects.actions()) reachable << item->text();
        ASSERT_TRUE(Xdotool({"key", "Escape"}));
        ASSERT_TRUE(PollUntil([&] { return !indicator.MoreProjects.isVisible(); }));
        reachable.sort();
        QStringList projects;
        for (int i = 0; i < many.tree.project.Count(); ++i) {
            const TPrjElement* e = many.tree.project.Items(i);
            if (e->IsProject() && e->Enabled && !e->IsAutogroup) projects << e->GetShowAs();
        }
        projects.sort();
        EXPECT_EQ(reachable, projects);

        // The context menu opens under a right click on the caption.
        MovePointer(OnServer(*indicator.CapP, indicator.CapP->rect().center()));
        ASSERT_TRUE(Xdotool({"click", "3"}));
        ASSERT_TRUE(PollUntil([&] { return many.dataMod.TrayMenu.isVisible(); }))
            << "no context menu";
        ASSERT_TRUE(Xdotool({"key", "Escape"}));
        ASSERT_TRUE(PollUntil([&] { return !many.dataMod.TrayMenu.isVisible(); }));
    }
}

}  // namespace
}  // namespace kairon

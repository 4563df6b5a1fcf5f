// The indicator on a real X display with a window manager: a screenshot over
// a fixture project, and docking to the right edge by a drag with the mouse,
// collapsing when the pointer leaves and expanding on the strip; its menus
// open at their buttons and it keeps its place while it grows; a message
// raised while it is the active window is centred on the screen.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/Xdotool.h"
#include "platform/x11/ServerGeometry.h"
#include "tracking/Variables.h"
#include "ui/indicator/Indicator.h"
#include "ui/indicator/IndicatorList.h"
#include "ui/indicator/TodoCombo.h"
#include "ui/kit/MessageBoxMessages.h"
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

// Moves the X server's pointer to the place Where gives, until Reached
// holds. The pointer moves again at each try, to where Where says then and a
// pixel aside of the last try: the server tells a window the pointer came
// only once, and not at all while another window (a menu closing) still
// holds the pointer, and a move to where the pointer already is tells
// nobody.
bool PointUntil(const std::function<QPoint()>& where, const std::function<bool()>& reached) {
    int aside = 0;
    return PollUntil([&] {
        const QPoint aimed = where() + QPoint(aside, 0);
        aside = 1 - aside;
        return Xdotool({"mousemove", QString::number(aimed.x()), QString::number(aimed.y())}) &&
               PollUntil(reached, std::chrono::milliseconds(500));
    });
}

// Points at At of Widget, where the X server has it, until the widget knows
// the pointer is over it.
bool PointAt(const QWidget& widget, QPoint at) {
    return PointUntil([&] { return OnServer(widget, at); }, [&] { return widget.underMouse(); });
}

// A left click of the X server's pointer on Item of the open Menu, once the
// menu has the pointer over it.
void ClickMenuItem(QMenu& menu, QAction* item) {
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(PointUntil([&] { return menu.mapToGlobal(menu.actionGeometry(item).center()); },
                           [&] { return menu.activeAction() == item; }))
        << "the pointer never reached " << item->text().toStdString();
    ASSERT_TRUE(Xdotool({"click", "1"}));
}

// Where the X server has the window that Open shows (a menu, a box), once
// it is mapped and stands still there; Shown finds that window. A tool button's menu and a
// box run an event loop of their own until they close, so the window is
// watched, and then closed, by a timer that runs inside it. Empty when the
// window never showed. Look, if given, sees the window before it closes.
QRect PlaceOfWindowOpenedBy(const std::function<void()>& open,
                            const std::function<QWidget*()>& shown,
                            const std::function<void(QWidget&)>& look = {}) {
    QRect place;
    QRect last;
    QElapsedTimer watching;
    watching.start();
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* window = shown();
        // Mapped: before that the server has it where it was made.
        if (window != nullptr && window->windowHandle() && window->windowHandle()->isExposed()) {
            const QRect now = ServerGeometry(window->winId());
            if (!now.isEmpty() && now == last) {
                place = now;
                if (look) look(*window);
                window->close();
                watcher.stop();
            }
            last = now;
        }
        // Never left open: a window that never settles ends the wait.
        if (watching.hasExpired(kPollDeadline.count()) && window != nullptr) window->close();
    });
    watcher.start();
    open();
    PollUntil([&] {
        QWidget* window = shown();
        return !place.isEmpty() && (window == nullptr || !window->isVisible());
    });
    return place;
}

// Notes whether a left-button press reached a widget.
class PressSeen : public QObject {
public:
    explicit PressSeen(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) seen = true;
        if (event->type() == QEvent::MouseButtonRelease) released = true;
        if (event->type() == QEvent::Show) shown = true;
        return false;
    }
    bool seen = false;
    bool released = false;
    bool shown = false;
};

// Presses the arrow beside "+", the one beside the check mark and the move
// arrow of Indicator with the X server's pointer, each where the window has
// it at that moment: each menu opens just below its arrow's button, as the
// X server has them (moved left as far as the screen's edge needs). Shot, if given, is a screenshot
// of the move menu.
void ExpectMenusAtTheirArrows(TfIndicator& indicator, TDataMod& dataMod, const char* shot) {
    const auto toolButtonOf = [&](QAction* action) {
        for (QToolButton* button : indicator.findChildren<QToolButton*>())
            if (button->defaultAction() == action) return button;
        return static_cast<QToolButton*>(nullptr);
    };
    QToolButton* add = toolButtonOf(dataMod.ActionAddTask);
    QToolButton* finish = toolButtonOf(dataMod.ActionFinishTask);
    auto* sb = indicator.findChild<QToolButton*>(QStringLiteral("sb"));
    ASSERT_TRUE(add && finish && sb);
    // The arrow of a tool button with a menu is its right part.
    const auto arrowOf = [](const QToolButton& button) {
        const int arrow =
            button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, &button);
        return QPoint(button.width() - arrow / 2 - 1, button.height() / 2);
    };
    const struct {
        const char* name;
        QToolButton* button;
        QPoint at;
        QMenu* menu;
        const char* shot;
    } arrows[] = {
        {"the arrow beside +", add, arrowOf(*add), add->menu(), nullptr},
        {"the arrow beside the check mark", finish, arrowOf(*finish), finish->menu(), nullptr},
        {"the move arrow", sb, sb->rect().center(), &indicator.MoveTo, shot},
    };
    for (const auto& arrow : arrows) {
        SCOPED_TRACE(arrow.name);
        ASSERT_NE(arrow.menu, nullptr);
        // Aimed anew while the window still lays its parts out.
        ASSERT_TRUE(PointAt(*arrow.button, arrow.at))
            << "the pointer at " << OnServer(*arrow.button, arrow.at).x() << ","
            << OnServer(*arrow.button, arrow.at).y()
            << " never reached the arrow: the server has the window at "
            << ServerPlace(indicator).x() << "," << ServerPlace(indicator).y() << ", Qt at "
            << indicator.windowHandle()->x() << "," << indicator.windowHandle()->y();
        const QRect menu = PlaceOfWindowOpenedBy(
            [] {
                ASSERT_TRUE(Xdotool({"click", "1"}));
            },
            [&] { return arrow.menu; },
            [&](QWidget&) {
                if (!arrow.shot) return;
                // The screen around the window and its open menu.
                const QPoint corner = ServerPlace(indicator) - QPoint(20, 20);
                const QPixmap picture =
                    indicator.screen()->grabWindow(0, corner.x(), corner.y(), 480, 300);
                EXPECT_TRUE(picture.save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/") + arrow.shot));
            });
        ASSERT_FALSE(menu.isEmpty()) << "no menu";
        // Below the button, from its left edge, or as far left of it as the
        // screen's right edge needs.
        const QPoint below = OnServer(*arrow.button, QPoint(0, arrow.button->height()));
        const QRect screen = indicator.screen()->geometry();
        const int left = std::min(below.x(), screen.left() + screen.width() - menu.width());
        EXPECT_LE(std::abs(menu.left() - left), 3)
            << "menu at " << menu.left() << "," << menu.top() << ", its arrow's button ends at "
            << below.x() << "," << below.y();
        EXPECT_LE(std::abs(menu.top() - below.y()), 3)
            << "menu at " << menu.left() << "," << menu.top() << ", its arrow's button ends at "
            << below.x() << "," << below.y();
    }
}

class IndicatorX11Test : public ::testing::Test {
protected:
    IndicatorX11Test() {
        RestorePositions = true;
        f.store.conf.IndicatorX = 600;
        f.store.conf.IndicatorY = 300;
        f.tree.project.SetActiveElement(f.editor);
        // An earlier test's tooltip would take the clicks aimed at the caption.
        QToolTip::hideText();
        EXPECT_TRUE(PollUntil([] { return !QToolTip::isVisible(); }));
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

// Started where the user once dragged it, away from the screen's corner:
// each arrow's menu opens just below its arrow, and neither a new project
// button nor the to-do list coming and going with the current project moves
// the window. The window manager frames the window while Qt may still read
// its first places: each start may go wrong, so it starts at a few places.
TEST_F(IndicatorX11Test, ItsMenusOpenAtTheirArrowsAndGrowingKeepsItsPlace) {
    ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    for (const QPoint stored : {QPoint(700, 300), QPoint(1030, 50), QPoint(150, 420),
                                QPoint(420, 120), QPoint(900, 520)}) {
        SCOPED_TRACE(
            QStringLiteral("stored at %1,%2").arg(stored.x()).arg(stored.y()).toStdString());
        IndicatorFixture g;
        for (QAction* command :
             {g.dataMod.ActionAddTask, g.dataMod.ActionDeleteTask, g.dataMod.ActionFinishTask,
              g.dataMod.ActionFinishUnsuccTask, g.dataMod.ActionCancelTasl})
            g.dataMod.ProvideCommand(command, [] {});
        TIndicatorHost host = g.Host();
        host.MoveElementToProject = [](TPrjElement* element, TPrjElement*) { return element; };
        g.tree.project.SetCurrentProject(g.research);  // no tasks: no to-do list yet
        g.store.conf.IndicatorX = stored.x();
        g.store.conf.IndicatorY = stored.y();
        TfIndicator indicator(g.dataMod, g.store.conf, host);
        indicator.show();
        ASSERT_TRUE(PollUntil(
            [&] { return indicator.windowHandle() && indicator.windowHandle()->isExposed(); }));
        ASSERT_TRUE(PollUntil([&] { return ServerPlace(indicator) == stored; }))
            << ServerPlace(indicator).x() << "," << ServerPlace(indicator).y();
        ExpectMenusAtTheirArrows(indicator, g.dataMod,
                                 stored == QPoint(700, 300) ? "indicator-move-menu.png" : nullptr);

        // A new project gets a button, as the main window asks for it; a
        // project with tasks becomes current and brings its to-do list, one
        // without takes it away again.
        const struct {
            const char* change;
            std::function<void()> make;
        } changes[] = {
            {"a new project",
             [&] {
                 g.tree.Add(kProjectElementID, g.tree.root, "Marketing");
                 indicator.RebuildProjectButtons();
             }},
            {"a current project with tasks", [&] { g.tree.project.SetCurrentProject(g.website); }},
            {"a current project without tasks",
             [&] { g.tree.project.SetCurrentProject(g.research); }},
        };
        for (const auto& change : changes) {
            SCOPED_TRACE(change.change);
            const int before = ServerGeometry(indicator.winId()).height();
            change.make();
            ASSERT_TRUE(PollUntil([&] {
                return ServerGeometry(indicator.winId()).height() != before;
            })) << "the window's height did not change";
            EXPECT_EQ(ServerPlace(indicator), stored)
                << "moved to " << ServerPlace(indicator).x() << "," << ServerPlace(indicator).y();
        }
        EXPECT_EQ(g.store.conf.IndicatorX, stored.x());
        EXPECT_EQ(g.store.conf.IndicatorY, stored.y());
    }
}

// Only the user's drag docks: a to-do list that takes the window's bottom
// edge near the screen's neither docks nor moves it.
TEST_F(IndicatorX11Test, GrowingNearTheBottomEdgeItNeitherDocksNorMoves) {
    f.tree.project.SetCurrentProject(f.research);  // no tasks: no to-do list yet
    TfIndicator indicator(f.dataMod, f.store.conf, f.Host());
    indicator.RebuildProjectButtons();
    const QRect monitor = indicator.screen()->geometry();
    // The grown window ends 5 pixels above the screen's bottom edge.
    const int grown = indicator.height() + indicator.pToDo->maximumHeight();
    const QPoint stored(600, monitor.top() + monitor.height() - 5 - grown);
    f.store.conf.IndicatorX = stored.x();
    f.store.conf.IndicatorY = stored.y();
    indicator.show();
    ASSERT_TRUE(PollUntil(
        [&] { return indicator.windowHandle() && indicator.windowHandle()->isExposed(); }));
    ASSERT_TRUE(PollUntil([&] { return ServerPlace(indicator) == stored; }))
        << ServerPlace(indicator).x() << "," << ServerPlace(indicator).y();
    ASSERT_FALSE(indicator.BPan->isVisible()) << "docked before it grew";

    f.tree.project.SetCurrentProject(f.website);
    ASSERT_TRUE(PollUntil([&] { return ServerGeometry(indicator.winId()).height() == grown; }))
        << "the window did not grow";
    EXPECT_EQ(ServerPlace(indicator), stored)
        << "moved to " << ServerPlace(indicator).x() << "," << ServerPlace(indicator).y();
    EXPECT_EQ(indicator.StripSide(), TDockSide::None);
    EXPECT_FALSE(indicator.BPan->isVisible());
}

// A message raised from the tray while the indicator is the active window
// (the user clicked it last) has no window of its own: it is centred on the
// screen, not over the small indicator.
TEST_F(IndicatorX11Test, AMessageRaisedWhileItIsActiveIsCentredOnTheScreen) {
    TfIndicator indicator(f.dataMod, f.store.conf, f.Host());
    indicator.show();
    ASSERT_TRUE(PollUntil(
        [&] { return indicator.windowHandle() && indicator.windowHandle()->isExposed(); }));
    ASSERT_TRUE(PollUntil([&] { return ServerPlace(indicator) == QPoint(600, 300); }));
    // On the application's name: a press where the next test presses would
    // make that press the second of a double click.
    ASSERT_TRUE(PointAt(*indicator.ElementName, indicator.ElementName->rect().center()));
    PressSeen click(*indicator.ElementName);
    ASSERT_TRUE(Xdotool({"click", "1"}));
    // The whole click, so that no release is left for the box to swallow.
    ASSERT_TRUE(PollUntil([&] { return click.released; })) << "the click never ended";
    ASSERT_TRUE(PollUntil([&] { return QApplication::activeWindow() == &indicator; }))
        << "a click did not make the indicator active";

    const QRect box = PlaceOfWindowOpenedBy(
        [] {
            QTimer::singleShot(0, [] {
                MessageBoxMessages().Show(MessageKind::Information, "Tempiro Desk Chronicle",
                                          "The project was saved.");
            });
        },
        [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); });
    ASSERT_FALSE(box.isEmpty()) << "no box";
    // Closed, the box hands the focus back to the indicator.
    ASSERT_TRUE(PollUntil([&] { return QApplication::activeWindow() == &indicator; }))
        << "the indicator did not get the focus back";
    const QPoint centre = indicator.screen()->availableGeometry().center();
    // Its frame's title bar takes the inside a little lower.
    EXPECT_LE(std::abs(box.center().x() - centre.x()), 20)
        << "box at " << box.left() << "," << box.top();
    EXPECT_LE(std::abs(box.center().y() - centre.y()), 40)
        << "box at " << box.left() << "," << box.top();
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
    // The press goes where the X server has the pointer: wait until the
    // caption knows the pointer is over it, and then until it has the press.
    ASSERT_TRUE(PointAt(*indicator.UnionName, indicator.UnionName->rect().center()))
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
        // As high up as the indicator stays undocked: it may fill the
        // screen's height with buttons.
        many.store.conf.IndicatorX = 600;
        many.store.conf.IndicatorY = kDockDistance;
        TfIndicator indicator(many.dataMod, many.store.conf, many.Host());
        indicator.show();
        ASSERT_TRUE(PollUntil(
            [&] { return indicator.windowHandle() && indicator.windowHandle()->isExposed(); }));
        // Placed away from the edges, where it never collapses (moved back
        // there should the window manager's first placement differ).
        const QPoint away(600, kDockDistance);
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

// The buttons fill the screen's height, and every project is a move target:
// those without a button under the move menu's own "More projects...".
// Moving the application in use into one of them makes that project current,
// and so gives it a button.
TEST_F(IndicatorX11Test, EveryProjectIsAMoveTargetAndTheTargetGetsAButton) {
    IndicatorFixture many;
    TPrjElement* target = nullptr;
    for (int i = 0; i < 40; ++i)
        target = many.tree.Add(kProjectElementID, many.tree.root, QString("Project %1").arg(i));
    many.tree.project.SetActiveElement(many.editor);
    many.tree.project.SetActiveElement(nullptr);  // the indicator came to the front
    many.store.conf.IndicatorX = 600;
    many.store.conf.IndicatorY = kDockDistance;
    TIndicatorHost host = many.Host();
    host.MoveElementToProject = [](TPrjElement* element, TPrjElement* project) {
        element->SetParent(project);
        return element;
    };
    TfIndicator indicator(many.dataMod, many.store.conf, host);
    indicator.show();
    ASSERT_TRUE(PollUntil(
        [&] { return indicator.windowHandle() && indicator.windowHandle()->isExposed(); }));
    ASSERT_TRUE(PollUntil([&] { return indicator.cbToDo->count() == 3; }));
    ASSERT_TRUE(PollUntil([&] { return HasLayoutSize(indicator); }));
    // Where it was asked to be, so the pointer aimed at its buttons stays on them.
    ASSERT_TRUE(PollUntil([&] { return ServerPlace(indicator) == QPoint(600, kDockDistance); }))
        << ServerPlace(indicator).x() << "," << ServerPlace(indicator).y();
    const QRect screen = indicator.screen()->availableGeometry();
    // Bounded by the screen alone: one more button would not fit.
    const int buttonPitch = 24;
    EXPECT_LE(indicator.frameGeometry().height() + 2 * kDockDistance, screen.height());
    EXPECT_GT(indicator.height() + buttonPitch + 2 * kDockDistance, screen.height());
    EXPECT_FALSE(indicator.BPan->isVisible()) << "docked";

    QStringList projects;
    for (int i = 0; i < many.tree.project.Count(); ++i) {
        const TPrjElement* e = many.tree.project.Items(i);
        if (e->IsProject() && e->Enabled && !e->IsAutogroup) projects << e->GetShowAs();
    }
    projects.sort();
    const qsizetype buttons = qsizetype(indicator.ProjectButtons->Buttons().size());
    ASSERT_LT(buttons, projects.size()) << "this screen holds a button for every project";

    auto* sb = indicator.findChild<QToolButton*>(QStringLiteral("sb"));
    ASSERT_NE(sb, nullptr);
    ASSERT_TRUE(PointAt(*sb, sb->rect().center())) << "the pointer never reached sb";
    PressSeen sbClick(*sb);
    PressSeen menuShow(indicator.MoveTo);
    ASSERT_TRUE(Xdotool({"click", "1"}));
    if (!PollUntil([&] { return indicator.MoveTo.isVisible(); })) {
        const QPoint now = OnServer(*sb, sb->rect().center());
        QString pointer;
        Xdotool({"getmouselocation"}, &pointer);
        FAIL() << "no move menu: sb saw the press " << sbClick.seen << " and the release "
               << sbClick.released << "; the menu was shown " << menuShow.shown << "; sb now at "
               << now.x() << "," << now.y() << "; " << pointer.toStdString();
    }
    EXPECT_TRUE(screen.contains(indicator.MoveTo.geometry()));
    QStringList targets;
    QAction* more = nullptr;
    const QList<QAction*> items = indicator.MoveTo.actions();
    for (qsizetype i = 2; i < items.size(); ++i) {
        if (items[i]->menu() != nullptr) more = items[i];
        else targets << items[i]->text();
    }
    EXPECT_EQ(targets.size(), buttons - 1);  // the last button opens the other projects
    ClickMenuItem(indicator.MoveTo, more);
    ASSERT_TRUE(PollUntil([&] { return indicator.MoveToMore.isVisible(); }))
        << "no menu of the other projects";
    EXPECT_TRUE(screen.contains(indicator.MoveToMore.geometry()));
    QAction* targetItem = nullptr;
    for (QAction* item : indicator.MoveToMore.actions()) {
        targets << item->text();
        if (item->text() == target->GetShowAs()) targetItem = item;
    }
    targets.sort();
    EXPECT_EQ(targets, projects);

    ClickMenuItem(indicator.MoveToMore, targetItem);
    ASSERT_TRUE(PollUntil([&] { return many.editor->Parent == target; }))
        << "the application was not moved";
    EXPECT_EQ(many.tree.project.CurrentProject(), target);
    EXPECT_FALSE(indicator.MoveTo.isVisible());
    ASSERT_TRUE(PollUntil([&] {
        for (QToolButton* button : indicator.ProjectButtons->Buttons())
            if (button->text() == target->GetShowAs()) return button->isChecked();
        return false;
    })) << "the new current project has no button";

    // A project chosen from the menu of the indicator's last button becomes
    // current, with a button of its own, too.
    QToolButton* moreButton = indicator.ProjectButtons->Buttons().back();
    ASSERT_TRUE(PointAt(*moreButton, moreButton->rect().center()))
        << "the pointer never reached the last button";
    ASSERT_TRUE(Xdotool({"click", "1"}));
    ASSERT_TRUE(PollUntil([&] { return indicator.MoreProjects.isVisible(); }))
        << "no menu of the other projects";
    ASSERT_FALSE(indicator.MoreProjects.actions().isEmpty());
    const QString chosen = indicator.MoreProjects.actions().back()->text();
    ClickMenuItem(indicator.MoreProjects, indicator.MoreProjects.actions().back());
    ASSERT_TRUE(PollUntil([&] {
        const TPrjElement* current = many.tree.project.CurrentProject();
        return current != nullptr && current->GetShowAs() == chosen;
    })) << "the chosen project did not become current";
    EXPECT_TRUE(PollUntil([&] {
        for (QToolButton* button : indicator.ProjectButtons->Buttons())
            if (button->text() == chosen) return button->isChecked();
        return false;
    })) << "the chosen project has no button";
}

}  // namespace
}  // namespace kairon

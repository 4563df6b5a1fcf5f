/*
 * Unit tests that drive TAutoMover through fake IPilotPointer implementations and also check the
 * free helpers GlideStep, ClientCentre and MenuPathTo. RecordingPointer lands exactly where it is
 * sent, which lets the glide test count waits and real moves separately. StuckPointer never moves,
 * which exercises the step cap. FinishedSpy collects each Finished result, and most tests poll
 * until exactly one has arrived. The expected numbers follow from a 5-pixel step, an end within 5
 * pixels of the target, and a cap of distance / 5 + 50 MoveTo calls.
 */
#include "ui/mainwindow/MousePilot.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "platform/testing/PollUntil.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// The pilot's Finished signals, in order.
struct FinishedSpy {
    // One entry per Finished emission, true when the pilot reported a click.
    std::vector<bool> results;
    explicit FinishedSpy(TAutoMover* pilot) {
        QObject::connect(pilot, &TAutoMover::Finished,
                         [this](bool clicked) { results.push_back(clicked); });
    }
};

// A pointer that follows every move: each MoveTo is recorded, and Pos is
// the last one.
class RecordingPointer final : public IPilotPointer {
public:
    RecordingPointer(QPoint at, std::vector<QPoint>* moves) : at_(at), moves_(moves) {}
    // Until the first MoveTo the pointer reports its start, and afterwards the last place it was
    // sent, so every move arrives exactly.
    QPoint Pos() const override { return moves_->empty() ? at_ : moves_->back(); }
    void MoveTo(const QPoint& pos) override { moves_->push_back(pos); }

private:
    QPoint at_;
    std::vector<QPoint>* moves_;
};

// Start and first step are relative to the target: the glide depends only on
// the line between them.
struct GlideCase {
    const char* name;
    QPoint fromTarget;
    int moves;  // moves to a place other than where the pointer was
    int steps;  // every MoveTo, one per 10 ms wait
    QPoint firstStep;
};

TEST(AutoMover, GlidesFivePixelsAStepAndEndsWithinFive) {
    TestApplication();
    QWidget window;
    auto* button = new QToolButton(&window);
    button->setGeometry(10, 10, 40, 30);
    window.show();
    // The target is the button centre as ClientCentre computes it, mapped to global coordinates.
    const QPoint target = button->mapToGlobal(ClientCentre(button->rect()));
    // Steep case traced: the line (1, 20) is about 20.02 long, so a 5-pixel step is 5·1/20.02 ≈
    // 0.25 → 0 across and 5·20/20.02 ≈ 4.99 → 5 down, giving firstStep (0, 5) and 4 moves.
    const GlideCase cases[] = {
        {"on target: one wait, no move", {0, 0}, 0, 1, {}},
        {"1000 pixels: 200 moves", {-1000, 0}, 200, 201, {5, 0}},
        {"3:4 diagonal upwards", {30, 40}, 10, 11, {-3, -4}},
        {"short of one step", {-3, 0}, 1, 1, {5, 0}},
        {"steep line rounds each axis", {-1, -20}, 4, 5, {0, 5}},
    };
    for (const GlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint from = target + c.fromTarget;
        std::vector<QPoint> steps;
        TAutoMover pilot(std::make_unique<RecordingPointer>(from, &steps));
        FinishedSpy finished(&pilot);
        pilot.ClickToolButton(button);
        ASSERT_TRUE(PollUntil([&] { return finished.results.size() == 1; }));
        EXPECT_EQ(int(steps.size()), c.steps);
        std::vector<QPoint> moves;
        QPoint at = from;
        // Filters out the MoveTo calls that repeat the previous position, so steps counts waits
        // while moves counts real travel; for 1000 pixels that is 201 against 200.
        for (const QPoint& step : steps) {
            if (step != at) moves.push_back(step);
            at = step;
        }
        EXPECT_EQ(int(moves.size()), c.moves);
        // The on-target case makes no real move, so there is no first or last move to check.
        if (c.moves == 0) continue;
        EXPECT_EQ(moves.front(), from + c.firstStep);
        EXPECT_LT(QLineF(moves.back(), target).length(), 5.0);
    }
}

TEST(GlideStep, AnotherStepFollowsFromFivePixelsOn) {
    const struct {
        QPoint pointer;
        bool more;
    } cases[] = {{{40, 40}, false}, {{43, 40}, false}, {{40, 45}, true}, {{44, 44}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("from %1,%2").arg(c.pointer.x()).arg(c.pointer.y()).toStdString());
        EXPECT_EQ(GlideStep(c.pointer, {40, 40}).More, c.more);
    }
}

TEST(GlidePath, CentreOfAClientRectHalvesToEven) {
    EXPECT_EQ(ClientCentre(QRect(10, 20, 7, 5)), QPoint(14, 22));  // 3.5 -> 4, 2.5 -> 2
    // Width 5 halves to 2.5, which rounds to even 2; height 24 halves to exactly 12.
    EXPECT_EQ(ClientCentre(QRect(0, 0, 5, 24)), QPoint(2, 12));
}

TEST(GlidePath, MenuPathRunsFromTheBarDownToTheItem) {
    TestApplication();
    QMenuBar bar;
    QMenu* file = bar.addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Open"));
    QMenu* config = bar.addMenu(QStringLiteral("Config"));
    QMenu* wizards = config->addMenu(QStringLiteral("Wizards"));
    QAction* wizard = wizards->addAction(QStringLiteral("Configuration wizard..."));
    QAction stray(QStringLiteral("Elsewhere"));

    // The path holds the bar's menu action, then each submenu's action, then the item itself; an
    // action reachable from no menu of the bar gives an empty path.
    const std::vector<QAction*> path = MenuPathTo(bar, wizard);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0], config->menuAction());
    EXPECT_EQ(path[1], wizards->menuAction());
    EXPECT_EQ(path[2], wizard);
    EXPECT_TRUE(MenuPathTo(bar, &stray).empty());
}

// A pointer that never follows a move (no warps, or held by a grab).
class StuckPointer final : public IPilotPointer {
public:
    // Counts each MoveTo call, while Pos keeps returning the start.
    explicit StuckPointer(QPoint at, int* moves) : at_(at), moves_(moves) {}
    QPoint Pos() const override { return at_; }
    void MoveTo(const QPoint&) override { ++*moves_; }

private:
    QPoint at_;
    int* moves_;
};

TEST(AutoMover, APointerThatNeverArrivesStopsAtTheCapWithoutAClick) {
    TestApplication();
    QWidget window;
    auto* button = new QToolButton(&window);
    button->setGeometry(10, 10, 40, 30);
    int clicks = 0;
    QObject::connect(button, &QToolButton::clicked, [&] { ++clicks; });
    window.show();
    // (20, 15) is the centre of the 40×30 button.
    const QPoint centre = button->mapToGlobal(QPoint(20, 15));
    const QPoint start = centre + QPoint(100, 0);

    int moves = 0;
    auto* pilot = new TAutoMover(std::make_unique<StuckPointer>(start, &moves));
    FinishedSpy finished(pilot);
    // With free-on-finish set, the pilot is expected to delete itself after Finished; the QPointer
    // goes null when that happens.
    pilot->SetFreeOnFinish(true);
    QPointer<TAutoMover> alive(pilot);
    pilot->ClickToolButton(button);

    ASSERT_TRUE(PollUntil([&] { return finished.results.size() == 1; }));
    EXPECT_FALSE(finished.results[0]);
    EXPECT_EQ(moves, 70);  // 100 pixels: 100 / 5 + 50 steps
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(PollUntil([&] { return alive.isNull(); }));
}

// Neither pilot needs an event loop here: Finished(false) is expected during the call itself,
// before any polling, with no MoveTo at all.
TEST(AutoMover, AHiddenButtonOrAMissingMenuItemEndsAtOnce) {
    TestApplication();
    QToolButton hidden;
    QMenuBar bar;
    QAction stray(QStringLiteral("Elsewhere"));
    int moves = 0;
    TAutoMover toButton(std::make_unique<StuckPointer>(QPoint(0, 0), &moves));
    TAutoMover toMenu(std::make_unique<StuckPointer>(QPoint(0, 0), &moves));
    FinishedSpy buttonDone(&toButton);
    FinishedSpy menuDone(&toMenu);
    toButton.ClickToolButton(&hidden);
    toMenu.ClickMenuItem(&bar, &stray);
    EXPECT_EQ(buttonDone.results, std::vector<bool>{false});
    EXPECT_EQ(menuDone.results, std::vector<bool>{false});
    EXPECT_EQ(moves, 0);
}

}  // namespace
}  // namespace kairon

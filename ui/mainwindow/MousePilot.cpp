/*
 * Moves the screen pointer visibly, in steps of a few pixels, to a tool button or along a menu-bar
 * path, then clicks by sending mouse events straight to the widget under it. TAutoMover is a state
 * machine driven by one single-shot timer: Schedule stores the next step, Tick dispatches it, and
 * the order is glide, press, release, wait, then either the next menu level or Finish. Menu levels
 * are measured one by one in StartLevel, each only after the previous click has had time to open
 * its menu. A run ends in Finish, which resets running_ and emits Finished.
 */
#include "ui/mainwindow/MousePilot.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "base/LineGeometry.h"
#include "base/Rounding.h"

namespace kairon {
namespace {

constexpr int kStepPixels = 5;
constexpr int kStepMs = 10;
constexpr int kPressMs = 100;
constexpr int kAfterClickMs = 300;
constexpr int kExtraSteps = 50;

class TDesktopPointer final : public IPilotPointer {
public:
    QPoint Pos() const override { return QCursor::pos(); }
    void MoveTo(const QPoint& pos) override { QCursor::setPos(pos); }
};

// Length of the line between the two points, as LineLength measures it over the rectangle they
// span.
int Distance(const QPoint& from, const QPoint& to) { return LineLength(QRect(from, to)); }

// Depth-first search through nested menus: an action is pushed before it is tested and popped when
// neither it nor its submenu holds the leaf, so on success path runs from the top-level action
// down to the leaf, and on failure it is empty again.
bool FindPath(const QList<QAction*>& actions, const QAction* leaf, std::vector<QAction*>& path) {
    for (QAction* action : actions) {
        path.push_back(action);
        if (action == leaf) return true;
        if (action->menu() && FindPath(action->menu()->actions(), leaf, path)) return true;
        path.pop_back();
    }
    return false;
}

}  // namespace

std::unique_ptr<IPilotPointer> DesktopPointer() { return std::make_unique<TDesktopPointer>(); }

TGlideStep GlideStep(const QPoint& pointer, const QPoint& target) {
    const QPoint next =
        PointAtDistance(pointer.x(), pointer.y(), target.x(), target.y(), kStepPixels);
    // More is false once the pointer starts a step less than 5 pixels from the target; the next
    // tick then presses.
    return {next, Distance(pointer, target) >= kStepPixels};
}

int GlideStepCap(const QPoint& from, const QPoint& to) {
    // For example, 200 pixels away gives 200 / 5 + 50 = 90 steps before the glide gives up.
    return Distance(from, to) / kStepPixels + kExtraSteps;
}

QPoint ClientCentre(const QRect& client) {
    // Halves rounded ties to even: a width of 5 gives 2.5 and so an offset of 2, while a width of
    // 7 gives 3.5 and so 4.
    return {client.left() + RoundHalfEven(client.width() / 2.0),
            client.top() + RoundHalfEven(client.height() / 2.0)};
}

std::vector<QAction*> MenuPathTo(const QMenuBar& bar, const QAction* leaf) {
    std::vector<QAction*> path;
    // A null leaf or one the bar does not reach yields an empty path.
    if (!leaf || !FindPath(bar.actions(), leaf, path)) path.clear();
    return path;
}

TAutoMover::TAutoMover(std::unique_ptr<IPilotPointer> pointer, QObject* parent)
    : QObject(parent), pointer_(std::move(pointer)) {
    // A single-shot timer restarted by each Schedule means at most one step is ever pending.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TAutoMover::Tick);
}

TAutoMover::~TAutoMover() = default;

void TAutoMover::ClickMenuItem(QMenuBar* bar, QAction* item) {
    // A call made while a run is in progress is ignored.
    if (running_) return;
    running_ = true;
    fTargetKind = 0;
    bar_ = bar;
    path_.clear();
    if (bar) {
        for (QAction* action : MenuPathTo(*bar, item)) path_.emplace_back(action);
    }
    level_ = 0;
    fLastLeft = 0;
    // An empty path, which also covers a null bar, ends the run unclicked before anything moves;
    // Finished is emitted during this call.
    if (path_.empty()) return Finish(false);
    StartLevel();
}

void TAutoMover::ClickToolButton(QWidget* button) {
    if (running_) return;
    running_ = true;
    fTargetKind = 2;
    clickWidget_ = button;
    if (!button || !button->isVisible()) return Finish(false);
    // Target is the button's centre in global coordinates; the delay of 0 runs the first glide
    // step from the event loop, not during this call.
    target_ = button->mapToGlobal(ClientCentre(button->rect()));
    stepsLeft_ = GlideStepCap(pointer_->Pos(), target_);
    Schedule(Next::Glide, 0);
}

// Measures the current menu level while its menu is open, then glides there.
void TAutoMover::StartLevel() {
    QAction* action = path_[level_];
    // Level 0 is clicked on the bar itself; each deeper level is clicked on the menu of the action
    // one level up, which must be open (visible) by now.
    QWidget* container = level_ == 0 ? static_cast<QWidget*>(bar_.data())
                                     : (path_[level_ - 1] ? path_[level_ - 1]->menu() : nullptr);
    if (!action || !container || !container->isVisible()) return Finish(false);
    QRect rect;
    if (auto* bar = qobject_cast<QMenuBar*>(container)) rect = bar->actionGeometry(action);
    else rect = static_cast<QMenu*>(container)->actionGeometry(action);
    if (rect.isEmpty()) return Finish(false);
    rect.moveTopLeft(container->mapToGlobal(rect.topLeft()));
    // The target keeps the column of the previous level's item and takes only the height of this
    // item: if the bar item starts at x 100 and the menu item's top is at y 300, the pointer goes
    // to (120, 308). The left of this item is then saved for the next level.
    const int left = level_ == 0 ? rect.left() : fLastLeft;
    target_ = QPoint(left + 20, rect.top() + 8);
    fLastLeft = rect.left();
    clickWidget_ = container;
    stepsLeft_ = GlideStepCap(pointer_->Pos(), target_);
    Schedule(Next::Glide, 0);
}

void TAutoMover::Schedule(Next next, int ms) {
    next_ = next;
    timer_.start(ms);
}

void TAutoMover::Tick() {
    switch (next_) {
        case Next::Glide: return Glide();
        case Next::Press:
            // The press goes ahead only when the widget under the pointer is the click widget or
            // lies inside it; otherwise the run stops unclicked.
            if (!PointerOnTarget()) return Finish(false);
            Send(true);
            return Schedule(Next::Release, kPressMs);
        case Next::Release:
            if (!clickWidget_) return Finish(false);
            Send(false);
            return Schedule(Next::AfterClick, kAfterClickMs);
        case Next::AfterClick:
            // Only menu runs (kind 0) have further levels; the wait after a click gives the opened
            // menu time to appear before it is measured.
            if (fTargetKind == 0 && ++level_ < path_.size()) return StartLevel();
            return Finish(true);
    }
}

void TAutoMover::Glide() {
    // The step budget set at the start of the glide runs out when the pointer does not follow
    // MoveTo, and the run stops unclicked.
    if (stepsLeft_-- <= 0) return Finish(false);
    const TGlideStep step = GlideStep(pointer_->Pos(), target_);
    pointer_->MoveTo(step.Next);
    // The pointer's real position is read again at every step, so each step starts from where it
    // actually is.
    Schedule(step.More ? Next::Glide : Next::Press, kStepMs);
}

bool TAutoMover::PointerOnTarget() const {
    if (!clickWidget_ || !clickWidget_->isVisible()) return false;
    // Walks from the widget under the pointer up its parents, stopping at its top-level window.
    for (QWidget* at = QApplication::widgetAt(pointer_->Pos()); at; at = at->parentWidget()) {
        if (at == clickWidget_) return true;
        if (at->isWindow()) break;
    }
    return false;
}

void TAutoMover::Send(bool press) {
    const QPoint global = pointer_->Pos();
    // The event carries both the position local to the click widget and the global one; sendEvent
    // delivers it at once, without going through system input.
    const QPoint local = clickWidget_->mapFromGlobal(global);
    QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local, global,
                      Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(clickWidget_, &event);
}

void TAutoMover::Finish(bool clicked) {
    timer_.stop();
    // running_ is cleared before the signal, so a Finished handler can start a new run.
    running_ = false;
    emit Finished(clicked);
    if (freeOnFinish_) deleteLater();
}

}  // namespace kairon

// The indicator's place: restored from the settings, kept through every new
// height and display change, moved by the user's drag, which docks it to a
// screen edge it comes near; collapsing to the edge strip and hiding.
//
// One place: place_, where the user, a dock or the settings put the window,
// kept in IndicatorX and IndicatorY. Every move goes through KeepPlace, which
// tells both of Qt's ideas of the window's place and so the X server, and
// each time the window manager shows the window it is held there again
// (WindowPlace.h), so that menus, boxes and resizes go by the true place.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "tracking/ConfStore.h"
#include "tracking/Variables.h"
#include "ui/controller/DataMod.h"
#include "ui/indicator/Indicator.h"
#include "ui/indicator/IndicatorList.h"
#include "ui/indicator/TodoCombo.h"
#include "ui/kit/ScreenEdges.h"
#include "ui/kit/WindowPlace.h"

namespace kairon {

void TfIndicator::UpdateLayout() {
    const bool withToDo = cbToDo->count() > 0;
    pToDo->setVisible(withToDo);
    const int buttons = static_cast<int>(ProjectButtons->Buttons().size());
    const QSize size(kWidth, kButtonPitch * buttons + kCaptionHeight + kInfoHeight +
                                 (withToDo ? kToDoHeight : 0) + kToolbarHeight + kExtraHeight);
    // A new height never docks: moved first, so that the resize starts
    // from the place the window keeps.
    const QScreen* monitor = screen();
    if (monitor && place_)
        KeepPlace(
            PlaceAfterResize(QRect(*place_, size), height(), monitor->geometry(), stripSide_));
    setFixedSize(size);
    ApplyStrip(stripSide_, BPan->isVisibleTo(this));
}

void TfIndicator::KeepPlace(const QPoint& place) {
    place_ = place;
    conf_.IndicatorX = place.x();
    conf_.IndicatorY = place.y();
    MoveWindowTo(*this, place);
}

void TfIndicator::RestorePosition() {
    if (RestorePositions) PlaceAtStoredPosition();
    else place_ = pos();
}

void TfIndicator::PlaceAtStoredPosition() {
    place_ = QPoint(conf_.IndicatorX, conf_.IndicatorY);
    ExpandFromStrip();
    SnapToEdges();
}

void TfIndicator::SetHidden(bool value) {
    if (value && !dataMod_.HasTray()) return;
    conf_.HideIndicator = value;
    if (value) {
        hide();
    } else {
        show();
        ExpandFromStrip();
    }
    UpdateWaiter();
}

void TfIndicator::SnapToEdges() {
    const QScreen* monitor = screen();
    if (!monitor || !place_) return;
    const TSnapResult result = SnapToScreenEdge(
        QRect(*place_, size()), monitor->geometry(),
        [monitor](TScreenEdge edge) { return IsScreenEdgeOccupied(*monitor, edge); });
    ApplyStrip(result.Side, result.StripVisible);
    KeepPlace(result.Position);
}

void TfIndicator::ApplyStrip(TDockSide side, bool visible) {
    stripSide_ = side;
    switch (side) {
        case TDockSide::Left: BPan->setGeometry(0, 0, kStripWidth, height()); break;
        case TDockSide::Top: BPan->setGeometry(0, 0, width(), kStripWidth); break;
        case TDockSide::Bottom:
            BPan->setGeometry(0, height() - kStripWidth, width(), kStripWidth);
            break;
        default: BPan->setGeometry(width() - kStripWidth, 0, kStripWidth, height()); break;
    }
    BPan->setVisible(visible && side != TDockSide::None);
    BPan->raise();
    UpdateWaiter();
}

TWaiterInputs TfIndicator::WaiterInputs() const {
    TWaiterInputs inputs;
    inputs.HideIndicator = conf_.HideIndicator;
    inputs.PointerOver = isVisible() && frameGeometry().contains(QCursor::pos());
    inputs.ConfigMode = dataMod_.ConfigMode() > 0;
    inputs.StripVisible = BPan->isVisibleTo(this);
    // A drop-down or menu of ours is a window of its own: it counts as the
    // indicator being in front.
    inputs.ForegroundOrPopup = isActiveWindow() || QApplication::activePopupWidget() != nullptr;
    return inputs;
}

void TfIndicator::SetCollapse(TCollapseState state) {
    if (state.Collapsed && !collapse_.Collapsed) setMask(QRegion(BPan->geometry()));
    if (!state.Collapsed && collapse_.Collapsed) clearMask();
    collapse_ = state;
    UpdateWaiter();
}

// The waiter ticks only while a tick can do something: a clicked project
// waits to be applied, or an expanded indicator shows its strip and may
// collapse. Each tick asks the server for the pointer, so a waiter left
// running would cost five round trips a second for nothing.
void TfIndicator::UpdateWaiter() {
    const bool mayCollapse =
        !collapse_.Collapsed && !conf_.HideIndicator && BPan->isVisibleTo(this);
    if (pendingProjectId_ == 0 && !mayCollapse) WaiterTimer.stop();
    else if (!WaiterTimer.isActive()) WaiterTimer.start();
}

void TfIndicator::CollapseToStrip() { SetCollapse(Collapse(collapse_, WaiterInputs())); }

void TfIndicator::ExpandFromStrip() { SetCollapse(Expand(collapse_)); }

void TfIndicator::WaiterTimerTimer() {
    ApplyPendingProject();
    SetCollapse(WaiterTick(collapse_, WaiterInputs()));
}

void TfIndicator::DragByCaption(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress: {
            const auto& mouse = static_cast<const QMouseEvent&>(event);
            dragging_ = true;
            dragOffset_ = mouse.globalPosition().toPoint() - place_.value_or(pos());
            return;
        }
        case QEvent::MouseMove: {
            const auto& mouse = static_cast<const QMouseEvent&>(event);
            if (!(mouse.buttons() & Qt::LeftButton)) dragging_ = false;
            const QPoint pointer = mouse.globalPosition().toPoint();
            // The monitor under the pointer, so a drag can take the window
            // across to another monitor.
            const QScreen* monitor = QGuiApplication::screenAt(pointer);
            if (!monitor) monitor = screen();
            if (dragging_ && monitor) {
                const TSnapResult result = SnapToScreenEdge(
                    QRect(pointer - dragOffset_, size()), monitor->geometry(),
                    [monitor](TScreenEdge edge) { return IsScreenEdgeOccupied(*monitor, edge); });
                ApplyStrip(result.Side, result.StripVisible);
                KeepPlace(result.Position);
            }
            collapse_.Countdown = kWaiterIntervalMs;
            host_.SignalUserActive();
            return;
        }
        default: return;
    }
}

void TfIndicator::OnDisplayChange() {
    const QScreen* monitor = screen();
    if (!monitor || !place_) return;
    const TDockSide side = BPan->isVisibleTo(this) ? stripSide_ : TDockSide::None;
    KeepPlace(PlaceAfterDisplayChange(QRect(*place_, size()), monitor->geometry(), side));
}

}  // namespace kairon

/*
 * Pure functions for the indicator's docking and collapsing. SnapToScreenEdge and the two Place
 * functions compute a top left from the window's and the monitor's rectangles. Collapse, Expand
 * and WaiterTick step a small value-type state that the caller keeps and passes back on each tick.
 * Nothing is stored between calls.
 */
#include "ui/indicator/IndicatorDocking.h"

#include <algorithm>
#include <climits>

namespace kairon {

TSnapResult SnapToScreenEdge(const QRect& window, const QRect& monitor,
                             const std::function<bool(TScreenEdge)>& edgeOccupied) {
    TSnapResult result;
    result.Position = window.topLeft();
    const int w = window.width();
    const int h = window.height();
    // The monitor is widened by one pixel on each side, so a docked window lies just beyond the
    // visible edge; a 1280-wide monitor at x 0 spans -1 .. 1281.
    const int mLeft = monitor.left() - 1;
    const int mTop = monitor.top() - 1;
    const int mRight = monitor.left() + monitor.width() + 1;
    const int mBottom = monitor.top() + monitor.height() + 1;
    const int rLeft = window.left();
    const int rTop = window.top();
    const int rRight = rLeft + w;
    const int rBottom = rTop + h;

    TScreenEdge edge{};
    // Only the first matching edge moves its axis, and the other coordinate keeps its value, so a
    // window near the top-right corner docks right with its Y unchanged.
    if (mRight - kDockDistance < rRight) {
        result.Position.setX(mRight - w);
        result.Side = TDockSide::Right;
        edge = TScreenEdge::Right;
    } else if (rLeft < mLeft + kDockDistance) {
        result.Position.setX(mLeft);
        result.Side = TDockSide::Left;
        edge = TScreenEdge::Left;
    } else if (rTop < mTop + kDockDistance) {
        result.Position.setY(mTop);
        result.Side = TDockSide::Top;
        edge = TScreenEdge::Top;
    } else if (mBottom - kDockDistance < rBottom) {
        result.Position.setY(mBottom - h);
        result.Side = TDockSide::Bottom;
        edge = TScreenEdge::Bottom;
    } else {
        return result;
    }
    result.Docked = true;
    // edgeOccupied is asked only for a docked result; an undocked one keeps StripVisible false.
    result.StripVisible = !edgeOccupied(edge);
    return result;
}

QPoint PlaceAfterDisplayChange(const QRect& window, const QRect& monitor, TDockSide stripSide) {
    QPoint p = window.topLeft();
    const int monitorRight = monitor.left() + monitor.width();
    const int monitorBottom = monitor.top() + monitor.height();
    // This uses the unwidened monitor, so right and bottom pins end exactly on the edge, while
    // left and top pins still sit one pixel beyond it.
    if (monitorRight < p.x() + window.width()) p.setX(monitorRight - window.width());
    if (monitorBottom < p.y() + window.height()) p.setY(monitorBottom - window.height());
    switch (stripSide) {
        case TDockSide::Top: p.setY(monitor.top() - 1); break;
        case TDockSide::Bottom: p.setY(monitorBottom - window.height()); break;
        case TDockSide::Left: p.setX(monitor.left() - 1); break;
        case TDockSide::Right: p.setX(monitorRight - window.width()); break;
        case TDockSide::None: break;
    }
    return p;
}

QPoint PlaceAfterResize(const QRect& window, int oldHeight, const QRect& monitor,
                        TDockSide dockSide) {
    QPoint p = window.topLeft();
    if (dockSide == TDockSide::Bottom) {
        // The top moves by the height difference; growing from 221 to 285 lifts it 64 px, so the
        // bottom edge stays put.
        p.setY(p.y() + oldHeight - window.height());
        return p;
    }
    const int monitorBottom = monitor.top() + monitor.height();
    if (monitorBottom < p.y() + window.height())
        p.setY(std::min(p.y(), std::max(monitorBottom - window.height(), monitor.top())));
    return p;
}

TCollapseState Collapse(TCollapseState state, const TWaiterInputs& inputs) {
    if (inputs.ConfigMode || !inputs.StripVisible || inputs.ForegroundOrPopup || state.Collapsed)
        return state;
    // While collapsed, the countdown is parked high; Expand resets it.
    return {true, INT_MAX};
}

TCollapseState Expand(TCollapseState state) {
    if (!state.Collapsed) return state;
    // The countdown restarts at one interval. The first tick away lowers it to 0, and the second
    // collapses.
    return {false, kWaiterIntervalMs};
}

TCollapseState WaiterTick(TCollapseState state, const TWaiterInputs& inputs) {
    if (inputs.HideIndicator || inputs.PointerOver) return state;
    if (state.Countdown <= 0) state = Collapse(state, inputs);
    // Kept above the floor so that a countdown that can't collapse never wraps.
    state.Countdown = std::max(state.Countdown - kWaiterIntervalMs, -kWaiterIntervalMs);
    return state;
}

}  // namespace kairon

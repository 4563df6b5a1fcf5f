#pragma once
// Where the floating indicator goes when it is dragged near a screen edge,
// when it collapses to its edge strip, and after the screens changed. Pure
// geometry: the indicator supplies the pointer, its own rectangle and the
// monitor's, and applies the answers.
//
// Rectangles here are Qt's, but every edge test uses left + width and
// top + height (the first pixel beyond), never QRect::right()/bottom().
#include <QPoint>
#include <QRect>

#include <functional>

#include "ui/kit/ScreenEdges.h"

namespace kairon {

enum class TDockSide { None, Left, Top, Right, Bottom };

// How close an edge must come to dock, and how far the pointer may leave the
// window during a drag before the window tears off its edge.
inline constexpr int kDockDistance = 30;
inline constexpr int kTearOffDistance = 50;

struct TSnapResult {
    bool Docked = false;
    QPoint Position;  // the caller's position, with the docked axis replaced
    TDockSide Side = TDockSide::None;
    bool StripVisible = false;
};

// Docks Window (its rectangle as it is now) to the first edge of Monitor
// within kDockDistance, tried right, left, top, bottom; the docked window
// lies one pixel beyond that edge. During a drag a pointer more than
// kTearOffDistance outside the window docks nothing. The strip shows on a
// docked edge that no panel occupies.
TSnapResult SnapToScreenEdge(QPoint position, QPoint pointer, const QRect& window,
                             const QRect& monitor, bool dragging,
                             const std::function<bool(TScreenEdge)>& edgeOccupied);

// The window's place after the screens changed: pulled back inside the
// monitor's right and bottom edges, then pinned again to its strip's side
// (a left or top dock to that monitor's left or top).
QPoint PlaceAfterDisplayChange(const QRect& window, const QRect& monitor, TDockSide stripSide);

// Collapse to the edge strip: the countdown runs in 200 ms waiter ticks
// while the pointer is away from the indicator.
inline constexpr int kWaiterIntervalMs = 200;

struct TCollapseState {
    bool Collapsed = false;
    int Countdown = 0;  // ms left before the indicator collapses
};

struct TWaiterInputs {
    bool HideIndicator = false;
    bool PointerOver = false;
    bool ConfigMode = false;           // a modal window of the program is open
    bool StripVisible = false;
    bool ForegroundOrPopup = false;    // the indicator, or a pop-up of it, is in front
};

// Collapses when allowed; Collapsed and the countdown change only then.
TCollapseState Collapse(TCollapseState state, const TWaiterInputs& inputs);
TCollapseState Expand(TCollapseState state);
// One waiter tick after the pending project was applied.
TCollapseState WaiterTick(TCollapseState state, const TWaiterInputs& inputs);

}  // namespace kairon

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

// How close an edge must come to dock.
inline constexpr int kDockDistance = 30;

struct TSnapResult {
    bool Docked = false;
    QPoint Position;  // Window's top left, with the docked axis replaced
    TDockSide Side = TDockSide::None;
    bool StripVisible = false;
};

// Docks Window, the rectangle where the caller is about to put the window
// (during a drag: where the pointer takes it), to the first edge of Monitor
// that it comes within kDockDistance of or goes beyond, tried right, left,
// top, bottom; the docked window lies one pixel beyond that edge. So a drag
// docks wherever its last move ends, however far one move jumps, and a
// docked window tears off when it is dragged kDockDistance away from the
// edge. The strip shows on a docked edge that no panel occupies.
TSnapResult SnapToScreenEdge(const QRect& window, const QRect& monitor,
                             const std::function<bool(TScreenEdge)>& edgeOccupied);

// The window's place after the screens changed: pulled back inside the
// monitor's right and bottom edges, then pinned again to its strip's side
// (a left or top dock to that monitor's left or top).
QPoint PlaceAfterDisplayChange(const QRect& window, const QRect& monitor, TDockSide stripSide);

// The window's place after its height changed; Window is its new size at
// its old top left. Only a drag docks: a window docked at the bottom keeps
// its bottom edge there, any other its top left, moved up only as far as it
// must to end at the monitor's bottom edge (never above the monitor's top,
// nor above where it was).
QPoint PlaceAfterResize(const QRect& window, int oldHeight, const QRect& monitor,
                        TDockSide dockSide);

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

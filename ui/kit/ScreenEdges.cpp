/*
 * Compares the monitor's rectangle with its work area edge by edge; a side where they differ is
 * taken by a panel. Right and bottom edges are computed as left plus width and top plus height on
 * both rectangles, so they compare alike.
 */
#include "ui/kit/ScreenEdges.h"

#include <QScreen>

namespace kairon {

bool IsScreenEdgeOccupied(const QRect& monitor, const QRect& workArea, TScreenEdge edge) {
    switch (edge) {
        case TScreenEdge::Left: return workArea.left() != monitor.left();
        case TScreenEdge::Top: return workArea.top() != monitor.top();
        case TScreenEdge::Right:
            // Example: monitor 1920 + 1280 = 3200 against a work area 1968 + 1232 = 3200: equal,
            // so the right edge is free.
            return workArea.left() + workArea.width() != monitor.left() + monitor.width();
        case TScreenEdge::Bottom:
            return workArea.top() + workArea.height() != monitor.top() + monitor.height();
    }
    return false;
}

bool IsScreenEdgeOccupied(const QScreen& screen, TScreenEdge edge) {
    return IsScreenEdgeOccupied(screen.geometry(), screen.availableGeometry(), edge);
}

}  // namespace kairon

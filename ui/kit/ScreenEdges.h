#pragma once
// Screen edges taken by a panel of the desktop.
#include <QRect>

class QScreen;

namespace kairon {

enum class TScreenEdge { Left = 0, Top = 1, Right = 2, Bottom = 3 };

// The work area stops short of the monitor on that side: a panel or dock
// takes the edge. Auto-hidden panels leave the work area whole and can't be
// told apart from no panel.
bool IsScreenEdgeOccupied(const QRect& monitor, const QRect& workArea, TScreenEdge edge);
bool IsScreenEdgeOccupied(const QScreen& screen, TScreenEdge edge);

}  // namespace kairon

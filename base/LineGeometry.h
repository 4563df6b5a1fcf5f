#pragma once
// Distances and points along a straight line. The line runs from a
// rectangle's first corner (left, top) to its second corner (right, bottom),
// taken as stored: build it with QRect(QPoint, QPoint), not normalised.
#include <QPoint>
#include <QRect>

namespace kairon {

// The distance between the two corners, rounded (halves to even).
int LineLength(const QRect& line);

// The point at distance Dist from the first corner along the line towards
// the second corner; the first corner when both corners are the same. A Dist
// beyond the second corner gives a point beyond it.
QPoint PointAtDistance(const QRect& line, int dist);
QPoint PointAtDistance(int x1, int y1, int x2, int y2, int dist);

}  // namespace kairon

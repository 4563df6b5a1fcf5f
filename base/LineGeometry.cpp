/*
 * Measures lines between two integer corners and walks along them, rounding the results with
 * RoundHalfEven.
 */
#include "base/LineGeometry.h"

#include "base/Rounding.h"

#include <cmath>

namespace kairon {

namespace {

double Distance(int x1, int y1, int x2, int y2) {
    // Subtracting as doubles keeps large coordinate differences from overflowing int.
    const double dx = double(x2) - double(x1);
    const double dy = double(y2) - double(y1);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

int LineLength(const QRect& line) {
    return RoundHalfEven(Distance(line.left(), line.top(), line.right(), line.bottom()));
}

QPoint PointAtDistance(const QRect& line, int dist) {
    return PointAtDistance(line.left(), line.top(), line.right(), line.bottom(), dist);
}

QPoint PointAtDistance(int x1, int y1, int x2, int y2, int dist) {
    const double length = Distance(x1, y1, x2, y2);
    if (length == 0) return QPoint(x1, y1);
    // asin of dx/length lies between -90 and 90 degrees, so sin gives the signed x share and cos a
    // non-negative y share, and towardsY2 supplies the sign of y. From (10,10) to (7,6): sin is
    // -0.6 and cos is 0.8, so a distance of 5 gives (7,6).
    const double angle = std::asin((double(x2) - double(x1)) / length);
    const int towardsY2 = y2 < y1 ? -1 : 1;
    return QPoint(x1 + RoundHalfEven(std::sin(angle) * dist),
                  y1 + towardsY2 * RoundHalfEven(std::cos(angle) * dist));
}

}  // namespace kairon

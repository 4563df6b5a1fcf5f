#include "base/LineGeometry.h"

#include "base/Rounding.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

struct PointCase {
    QPoint from;
    QPoint to;
    int dist;
    QPoint expected;
};

TEST(PointAtDistance, WalksFromTheFirstCornerTowardsTheSecond) {
    const PointCase cases[] = {
        {{0, 0}, {3, 4}, 5, {3, 4}},
        {{0, 0}, {0, -10}, 2, {0, -2}},
        {{0, 0}, {0, 10}, 2, {0, 2}},
        {{10, 10}, {7, 6}, 5, {7, 6}},      // left and up
        {{10, 10}, {13, 6}, 5, {13, 6}},    // right and up
        {{10, 10}, {7, 14}, 5, {7, 14}},    // left and down
        {{0, 0}, {3, 4}, 10, {6, 8}},       // beyond the second corner
        {{0, 0}, {3, 4}, 0, {0, 0}},
        {{5, 5}, {5, 5}, 7, {5, 5}},        // no line at all
        {{0, 0}, {10, 0}, 4, {4, 0}},
        {{0, 0}, {-10, 0}, 4, {-4, 0}},
        {{0, 0}, {1, 1}, 3, {2, 2}},        // 2.12 each way
    };
    for (const PointCase& c : cases) {
        const QRect line(c.from, c.to);
        EXPECT_EQ(PointAtDistance(line, c.dist), c.expected)
            << "(" << c.from.x() << "," << c.from.y() << ") -> (" << c.to.x() << "," << c.to.y()
            << ") at " << c.dist;
        EXPECT_EQ(PointAtDistance(c.from.x(), c.from.y(), c.to.x(), c.to.y(), c.dist), c.expected);
    }
}

TEST(LineLength, RoundsTheDistanceBetweenTheCorners) {
    const struct {
        QPoint from;
        QPoint to;
        int expected;
    } cases[] = {
        {{0, 0}, {3, 4}, 5},
        {{5, 5}, {2, 1}, 5},
        {{0, 0}, {1, 1}, 1},   // 1.41
        {{0, 0}, {2, 2}, 3},   // 2.83
        {{0, 0}, {0, 0}, 0},
        {{-3, 0}, {3, 0}, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineLength(QRect(c.from, c.to)), c.expected)
            << "(" << c.from.x() << "," << c.from.y() << ") -> (" << c.to.x() << "," << c.to.y() << ")";
    }
}

// No whole-numbered line reaches an exact half in the routines above, so the
// halves are checked on the rounding they share.
TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
    const struct {
        double value;
        int expected;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {127.5, 128}, {2.4999, 2}, {2.5001, 3}, {-2.5001, -3},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace kairon

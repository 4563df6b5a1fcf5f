/*
 * Checks edge detection on a monitor placed right of another, at x 1920, so edges compare absolute
 * coordinates, not zero-based ones.
 */
#include "ui/kit/ScreenEdges.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

TEST(ScreenEdges, AnEdgeIsOccupiedWhereTheWorkAreaStopsShort) {
    const QRect monitor(1920, 0, 1280, 1024);
    // 1024 - 994 = 30 pixels taken at the bottom only.
    const QRect panelAtBottom(1920, 0, 1280, 994);
    // 1968 - 1920 = 48 pixels taken at the left; 1968 + 1232 = 3200 keeps the right edge whole.
    const QRect panelAtLeft(1968, 0, 1232, 1024);
    EXPECT_TRUE(IsScreenEdgeOccupied(monitor, panelAtBottom, TScreenEdge::Bottom));
    EXPECT_FALSE(IsScreenEdgeOccupied(monitor, panelAtBottom, TScreenEdge::Top));
    EXPECT_FALSE(IsScreenEdgeOccupied(monitor, panelAtBottom, TScreenEdge::Right));
    EXPECT_TRUE(IsScreenEdgeOccupied(monitor, panelAtLeft, TScreenEdge::Left));
    EXPECT_FALSE(IsScreenEdgeOccupied(monitor, panelAtLeft, TScreenEdge::Right));
    EXPECT_FALSE(IsScreenEdgeOccupied(monitor, monitor, TScreenEdge::Left));
}

}  // namespace
}  // namespace kairon

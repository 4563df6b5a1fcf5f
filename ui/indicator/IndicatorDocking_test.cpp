/*
 * Table tests check the docking geometry on a 1280x1024 monitor with a 195-wide window. Other
 * tests step Collapse, Expand and WaiterTick tick by tick and check the state after each. Every
 * table case carries its name into the failure message, so a failing row can be found without
 * counting rows.
 */
#include "ui/indicator/IndicatorDocking.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

const QRect kMonitor(0, 0, 1280, 1024);   // widened: -1 .. 1281 x -1 .. 1025
// Every snap and display-change case uses this size. The resize cases keep the 195 width and vary
// only the height.
const QSize kSize(195, 221);
// These are passed as edgeOccupied to check the strip flag: no edge occupied, or only the bottom.
bool NoPanels(TScreenEdge) { return false; }
bool PanelAtBottom(TScreenEdge edge) { return edge == TScreenEdge::Bottom; }

TEST(SnapToScreenEdge, Table) {
    struct Case {
        const char* what;
        QPoint topLeft;  // where the window is about to go
        QRect monitor;
        bool (*occupied)(TScreenEdge);
        bool docked;
        QPoint position;
        TDockSide side;
        bool strip;
    };
    const int right29 = 1281 - 29 - 195;  // right edge 29 px inside the widened monitor
    // With right29 = 1057, the right edge is 1252. That is above mRight - kDockDistance = 1251, so
    // the window docks. One pixel further left, the edge is 1251, which is not above 1251, so it
    // stays free. The tear-off row works the same way on the left: 29 is not below -1 + 30.
    const Case cases[] = {
        {"right 29 px inside docks",
         {right29, 400},
         kMonitor,
         NoPanels,
         true,
         {1281 - 195, 400},
         TDockSide::Right,
         true},
        {"right 30 px inside does not",
         {right29 - 1, 400},
         kMonitor,
         NoPanels,
         false,
         {right29 - 1, 400},
         TDockSide::None,
         false},
        {"top-right corner: right wins, Y kept",
         {right29, 5},
         kMonitor,
         NoPanels,
         true,
         {1281 - 195, 5},
         TDockSide::Right,
         true},
        {"left", {20, 400}, kMonitor, NoPanels, true, {-1, 400}, TDockSide::Left, true},
        {"top", {400, 27}, kMonitor, NoPanels, true, {400, -1}, TDockSide::Top, true},
        {"bottom",
         {400, 1025 - 221 - 10},
         kMonitor,
         NoPanels,
         true,
         {400, 1025 - 221},
         TDockSide::Bottom,
         true},
        {"bottom on a panel: docked, no strip",
         {400, 1025 - 221 - 10},
         kMonitor,
         PanelAtBottom,
         true,
         {400, 1025 - 221},
         TDockSide::Bottom,
         false},
        // A quick drag jumps over the docking band in one move.
        {"past the left edge docks there",
         {-68, 400},
         kMonitor,
         NoPanels,
         true,
         {-1, 400},
         TDockSide::Left,
         true},
        {"past the right edge docks there",
         {1281 - 195 + 90, 400},
         kMonitor,
         NoPanels,
         true,
         {1281 - 195, 400},
         TDockSide::Right,
         true},
        {"past the top docks there",
         {400, -150},
         kMonitor,
         NoPanels,
         true,
         {400, -1},
         TDockSide::Top,
         true},
        {"past the bottom docks there",
         {400, 1000},
         kMonitor,
         NoPanels,
         true,
         {400, 1025 - 221},
         TDockSide::Bottom,
         true},
        {"left edge at the widened edge docks",
         {-1, 400},
         kMonitor,
         NoPanels,
         true,
         {-1, 400},
         TDockSide::Left,
         true},
        {"dragged 30 px off the left edge tears off",
         {29, 400},
         kMonitor,
         NoPanels,
         false,
         {29, 400},
         TDockSide::None,
         false},
        {"left dock on a second monitor",
         {1925, 300},
         QRect(1920, 0, 1920, 1080),
         NoPanels,
         true,
         {1919, 300},
         TDockSide::Left,
         true},
        {"past the left edge of a second monitor",
         {1850, 300},
         QRect(1920, 0, 1920, 1080),
         NoPanels,
         true,
         {1919, 300},
         TDockSide::Left,
         true},
        {"top dock on a monitor below",
         {400, 1030},
         QRect(0, 1024, 1280, 1024),
         NoPanels,
         true,
         {400, 1023},
         TDockSide::Top,
         true},
    };
    for (const Case& c : cases) {
        // The plain function pointer converts to the std::function that SnapToScreenEdge takes.
        const TSnapResult r = SnapToScreenEdge(QRect(c.topLeft, kSize), c.monitor, c.occupied);
        EXPECT_EQ(r.Docked, c.docked) << c.what;
        EXPECT_EQ(r.Position, c.position) << c.what;
        EXPECT_EQ(r.Side, c.side) << c.what;
        EXPECT_EQ(r.StripVisible, c.strip) << c.what;
    }
}

TEST(PlaceAfterDisplayChange, Table) {
    struct Case {
        const char* what;
        QPoint topLeft;
        QRect monitor;
        TDockSide side;
        QPoint expected;
    };
    // For {1200, 900}, the right edge 1395 passes 1280, so x becomes 1085. The bottom 1121 passes
    // 1024, so y becomes 803. A left dock on the monitor at 1920 is pinned to 1919, which is its
    // value already.
    const Case cases[] = {
        {"overflow right and bottom pulled in", {1200, 900}, kMonitor, TDockSide::None,
         {1280 - 195, 1024 - 221}},
        {"inside: kept", {300, 200}, kMonitor, TDockSide::None, {300, 200}},
        {"bottom dock sits on the monitor bottom", {300, 1400}, kMonitor, TDockSide::Bottom,
         {300, 1024 - 221}},
        {"right dock", {900, 300}, kMonitor, TDockSide::Right, {1280 - 195, 300}},
        {"left dock on a monitor at x 1920 stays there", {1919, 300}, QRect(1920, 0, 1920, 1080),
         TDockSide::Left, {1919, 300}},
        {"top dock on a monitor below", {500, 1023}, QRect(0, 1024, 1280, 1024), TDockSide::Top,
         {500, 1023}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceAfterDisplayChange(QRect(c.topLeft, kSize), c.monitor, c.side), c.expected)
            << c.what;
}

// A new height never docks: the window keeps its top left, or its bottom
// edge when docked there, and only a window that would reach below the
// monitor moves up, no further than it must.
TEST(PlaceAfterResize, Table) {
    struct Case {
        const char* what;
        QPoint topLeft;
        int oldHeight;
        int newHeight;
        TDockSide side;
        QPoint expected;
    };
    // Grown near the bottom: 50 + 969 = 1019 is not past 1024, so nothing moves. Grown past the
    // bottom: 900 + 285 = 1185 gives min(900, max(739, 0)) = 739. Taller than the monitor:
    // min(300, max(-76, 0)) = 0. Docked at the top: min(-1, max(-76, 0)) keeps -1. Docked at the
    // bottom: 804 + 221 - 285 = 740.
    const Case cases[] = {
        // Its bottom edge 5 px above the monitor's, inside the band that a
        // drag docks in.
        {"grown near the bottom: neither docked nor moved",
         {600, 50},
         667,
         1024 - 5 - 50,
         TDockSide::None,
         {600, 50}},
        {"grown onto the bottom edge: kept", {600, 300}, 221, 724, TDockSide::None, {600, 300}},
        {"grown past the bottom: moved up to end on it",
         {600, 900},
         221,
         285,
         TDockSide::None,
         {600, 1024 - 285}},
        {"taller than the monitor: at its top", {600, 300}, 221, 1100, TDockSide::None, {600, 0}},
        {"shrunk: kept", {600, 300}, 285, 221, TDockSide::None, {600, 300}},
        {"docked at the bottom, grown: keeps its bottom edge",
         {600, 1025 - 221},
         221,
         285,
         TDockSide::Bottom,
         {600, 1025 - 285}},
        {"docked at the bottom, shrunk: keeps its bottom edge",
         {600, 1025 - 285},
         285,
         221,
         TDockSide::Bottom,
         {600, 1025 - 221}},
        {"docked at the top, grown past the bottom: stays at the top",
         {600, -1},
         221,
         1100,
         TDockSide::Top,
         {600, -1}},
        {"docked at the right, grown past the bottom: moved up",
         {1281 - 195, 900},
         221,
         285,
         TDockSide::Right,
         {1281 - 195, 1024 - 285}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceAfterResize(QRect(c.topLeft, QSize(195, c.newHeight)), c.oldHeight, kMonitor,
                                   c.side),
                  c.expected)
            << c.what;
}

// Expand leaves the collapsed state with a countdown of 200. The first tick sees 200 > 0 and only
// lowers it to 0. The second tick sees 0 and collapses. Later ticks reach Collapse's early return,
// because the state is already collapsed.
TEST(CollapseStateMachine, ThePointerLeavingCollapsesOnTheSecondTick) {
    const TWaiterInputs away{.StripVisible = true};
    TCollapseState s = Expand({true, 0});
    EXPECT_EQ(s.Countdown, 200);
    s = WaiterTick(s, away);
    EXPECT_FALSE(s.Collapsed);
    s = WaiterTick(s, away);
    EXPECT_TRUE(s.Collapsed);
    // Collapsed stays collapsed until expanded.
    for (int i = 0; i < 5; ++i) s = WaiterTick(s, away);
    EXPECT_TRUE(s.Collapsed);
    EXPECT_FALSE(Expand(s).Collapsed);
}

TEST(CollapseStateMachine, NothingCollapsesWhileAnyConditionForbidsIt) {
    struct Case {
        const char* what;
        TWaiterInputs inputs;
    };
    const Case cases[] = {
        {"pointer over", {.PointerOver = true, .StripVisible = true}},
        {"config mode", {.ConfigMode = true, .StripVisible = true}},
        {"no strip", {.StripVisible = false}},
        {"in front or a pop-up open", {.StripVisible = true, .ForegroundOrPopup = true}},
        {"hidden", {.HideIndicator = true, .StripVisible = true}},
    };
    // Pointer over and hidden return from WaiterTick before the countdown changes. In the other
    // three cases the countdown runs 200, 0, then stays at -200, and Collapse refuses every time.
    for (const Case& c : cases) {
        TCollapseState s{false, 200};
        for (int i = 0; i < 20; ++i) s = WaiterTick(s, c.inputs);
        EXPECT_FALSE(s.Collapsed) << c.what;
    }
    // The countdown stands still under the pointer.
    EXPECT_EQ(WaiterTick({false, 200}, {.PointerOver = true, .StripVisible = true}).Countdown, 200);
}

// A countdown of 0 is already at zero, so the first tick with nothing forbidding it collapses.
TEST(CollapseStateMachine, AfterAProjectLoadTheFirstTickAwayCollapsesAtOnce) {
    const TCollapseState reloaded{false, 0};
    EXPECT_TRUE(WaiterTick(reloaded, {.StripVisible = true}).Collapsed);
}

}  // namespace
}  // namespace kairon

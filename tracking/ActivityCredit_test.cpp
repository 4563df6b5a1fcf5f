/*
 * Checks StepActivity one pass at a time against a table of states before and after. A sequence of
 * passes checks the 180 s idle boundary, and a second table checks how EndPassOnEntryChange rounds
 * and empties the accumulator. A last test checks that IdleTimeout clamps its seconds and that
 * PollPeriod depends on the first settings field. Each check starts from a copied state, so no row
 * depends on another.
 */
#include "tracking/ActivityCredit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tracking/IdleSettings.h"

namespace kairon {
namespace {

// A row: the state before, one pass, the outcome and the state after. The
// elapsed milliseconds are the fake clock.
struct Row {
    const char* title;
    TActivityState before;
    TActivityPass pass;
    TActivityOutcome outcome;
    TActivityState after;
};

// Lets gtest name a failing parameter by its title instead of dumping the struct's bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.title; }

// The baseline pass: input arrived, an entry is active, and no pause flag is set. Each row changes
// only what it tests.
TActivityPass Signal(int64_t elapsedMs) {
    return {.Signalled = true, .ElapsedMs = elapsedMs, .EntryActive = true};
}

// Takes a copy and applies a captureless lambda, which converts to this function pointer, so each
// table row stays a single expression.
TActivityPass With(TActivityPass pass, void (*change)(TActivityPass&)) {
    change(pass);
    return pass;
}

// Traces: "the remainder counts" gives 999 + 2 = 1001, so 1 s with 1 ms kept. "first input after
// idle" wakes the state and zeroes the 700, so 90000 ms credit nothing.
const Row kRows[] = {
    {"1000 ms credit nothing", {true, 0}, Signal(1000), {false, 0}, {true, 1000}},
    {"1001 ms credit 1 s and keep 1 ms", {true, 0}, Signal(1001), {false, 1}, {true, 1}},
    {"2999 ms credit 2 s and keep 999 ms", {true, 0}, Signal(2999), {false, 2}, {true, 999}},
    {"the remainder counts in the next pass", {true, 999}, Signal(2), {false, 1}, {true, 1}},
    {"a time-out after activity is the idle edge",
     {true, 700},
     With(Signal(180000), [](TActivityPass& p) { p.Signalled = false; }),
     {true, 0},
     {false, 700}},
    {"further time-outs are no new edge",
     {false, 700},
     With(Signal(180000), [](TActivityPass& p) { p.Signalled = false; }),
     {false, 0},
     {false, 700}},
    {"the first input after idle drops the gap and the remainder",
     {false, 700},
     Signal(90000),
     {false, 0},
     {true, 0}},
    {"own window in front: nothing, remainder kept",
     {true, 700},
     With(Signal(5000), [](TActivityPass& p) { p.OwnWindowActive = true; }),
     {false, 0},
     {true, 700}},
    {"screen saver ran: the time waited is dropped",
     {true, 700},
     With(Signal(5000), [](TActivityPass& p) { p.RestartTiming = true; }),
     {false, 0},
     {true, 700}},
    {"a dialog opened during the wait: nothing credited",
     {true, 700},
     With(Signal(5000), [](TActivityPass& p) { p.ConfigMode = true; }),
     {false, 0},
     {true, 700}},
    {"no entry active: nothing credited, remainder kept",
     {true, 700},
     With(Signal(5000), [](TActivityPass& p) { p.EntryActive = false; }),
     {false, 0},
     {true, 700}},
    {"the idle edge comes even with a dialog open",
     {true, 0},
     With(Signal(180000),
          [](TActivityPass& p) {
              // The idle check in StepActivity comes before the ConfigMode check, so the edge is
              // still reported while a dialog is open.
              p.Signalled = false;
              p.ConfigMode = true;
          }),
     {true, 0},
     {false, 0}},
};

class ActivityCreditTest : public testing::TestWithParam<Row> {};

TEST_P(ActivityCreditTest, OnePass) {
    const Row& row = GetParam();
    TActivityState state = row.before;
    const TActivityOutcome outcome = StepActivity(state, row.pass);
    EXPECT_EQ(outcome.IdleEdge, row.outcome.IdleEdge);
    EXPECT_EQ(outcome.CreditSeconds, row.outcome.CreditSeconds);
    EXPECT_EQ(state.Active, row.after.Active);
    EXPECT_EQ(state.AccumulatorMs, row.after.AccumulatorMs);
}

// ValuesIn makes one test instance for each row of kRows.
INSTANTIATE_TEST_SUITE_P(Table, ActivityCreditTest, testing::ValuesIn(kRows));

// The edge case of the idle rule: with a 180 s time-out, input after 179 s
// of quiet still counts; 180 s of quiet end in one idle edge and the quiet
// time is never credited.
TEST(ActivityCredit, QuietTimeCountsOnlyBelowTheTimeOut) {
    TActivityState state;
    // The default state is active with an empty accumulator, so 179000 ms credit 179 s and leave
    // 0.
    EXPECT_EQ(StepActivity(state, Signal(179000)).CreditSeconds, 179);

    std::vector<TActivityOutcome> outcomes;
    TActivityPass timeout = Signal(180000);
    timeout.Signalled = false;
    // First timeout: the edge. Second: nothing new. 42000 ms after idle: woken, accumulator
    // zeroed, 0 s. Then 1500 ms: 1 s with 500 kept, so the total is 1.
    outcomes.push_back(StepActivity(state, timeout));
    outcomes.push_back(StepActivity(state, timeout));
    outcomes.push_back(StepActivity(state, Signal(42000)));
    outcomes.push_back(StepActivity(state, Signal(1500)));
    EXPECT_TRUE(outcomes[0].IdleEdge);
    EXPECT_FALSE(outcomes[1].IdleEdge);
    int credited = 0;
    for (const TActivityOutcome& o : outcomes) credited += o.CreditSeconds;
    EXPECT_EQ(credited, 1);
}

// The active entry changes during a wait: the leaving entry gets what it
// gathered to the nearest second, and nothing of it is left for the next.
TEST(ActivityCredit, AnEntryChangeSettlesTheLeavingEntry) {
    // Traces: 700 + 2100 + 500 = 3300 gives 3. With a dialog, the wait counts 0, so 700 + 0 + 500
    // = 1200 gives 1. 499 + 500 = 999 gives 0.
    const struct {
        const char* title;
        TActivityState before;
        TActivityPass pass;
        int32_t seconds;
        bool activeAfter;
    } rows[] = {
        {"the wait so far and the remainder", {true, 700}, Signal(2100), 3, true},
        {"under half a second is dropped", {true, 0}, Signal(499), 0, true},
        {"half a second counts as one", {true, 300}, Signal(200), 1, true},
        {"idle: nothing, and it stays idle", {false, 700}, Signal(2000), 0, false},
        {"a dialog open: only the remainder gathered before it",
         {true, 700},
         With(Signal(2000), [](TActivityPass& p) { p.ConfigMode = true; }),
         1,
         true},
        {"own window in front: only the remainder gathered before it",
         {true, 700},
         With(Signal(2000), [](TActivityPass& p) { p.OwnWindowActive = true; }),
         1,
         true},
        {"own window in front, under half a second gathered: nothing",
         {true, 499},
         With(Signal(2000), [](TActivityPass& p) { p.OwnWindowActive = true; }),
         0,
         true},
        {"screen saver ran: only the remainder",
         {true, 700},
         With(Signal(2000), [](TActivityPass& p) { p.RestartTiming = true; }),
         1,
         true},
    };
    for (const auto& row : rows) {
        TActivityState state = row.before;
        EXPECT_EQ(EndPassOnEntryChange(state, row.pass), row.seconds) << row.title;
        // Every row ends with an empty accumulator, whatever was credited.
        EXPECT_EQ(state.AccumulatorMs, 0) << row.title;
        EXPECT_EQ(state.Active, row.activeAfter) << row.title;
    }
}

TEST(IdleSettings, TimeOutStaysWithinBounds) {
    using std::chrono::milliseconds;
    const struct {
        int32_t seconds;
        milliseconds timeout;
    } rows[] = {{180, milliseconds(180000)},   {0, milliseconds(1000)},
                {-5, milliseconds(1000)},      {1, milliseconds(1000)},
                {86400, milliseconds(86400000)}, {2147483647, milliseconds(86400000)}};
    for (const auto& row : rows) {
        // Seconds are clamped to 1 through 86400, so 0, -5 and INT32_MAX stay in range. With the
        // first field false, the wait never ends.
        EXPECT_EQ(IdleTimeout({true, row.seconds, true}), row.timeout) << row.seconds;
        EXPECT_EQ(IdleTimeout({false, row.seconds, true}), kWaitForever) << row.seconds;
    }
    EXPECT_EQ(PollPeriod({true, 180, true}), milliseconds(200));
    EXPECT_EQ(PollPeriod({false, 180, true}), milliseconds(1000));
}

}  // namespace
}  // namespace kairon

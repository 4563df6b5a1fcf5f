/*
 * Checks the choice against a table of cases over six projects, and replays one sequence through
 * NoteRecentProject.
 */
#include "ui/indicator/ProjectButtonChoice.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

using Ids = std::vector<int32_t>;

TEST(ProjectButtonChoiceTest, TheCurrentAndTheRecentProjectsComeFirstAndKeepTheTreeOrder) {
    // With six projects, any slot count below 6 forces a choice.
    const Ids projects = {1, 2, 3, 4, 5, 6};
    const struct {
        const char* name;
        int32_t current;
        Ids recent;
        int buttons;
        Ids expected;
    } cases[] = {
        {"all fit", 6, {5, 4}, 6, projects},
        {"no current, nothing recent: the first ones", 0, {}, 3, {1, 2, 3}},
        {"the current one far down", 6, {}, 3, {1, 2, 6}},
        {"the recent ones before the first ones", 6, {4, 5, 3}, 3, {4, 5, 6}},
        {"the recent ones in order until full", 1, {5, 3, 2}, 3, {1, 3, 5}},
        {"gone and repeated IDs are skipped", 2, {9, 2, 9, 6}, 3, {1, 2, 6}},
        {"a current ID that gets no button (an autogroup)", 7, {7}, 2, {1, 2}},
        {"one slot", 4, {5}, 1, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseProjectButtons(projects, c.current, c.recent, c.buttons), c.expected);
    }
}

TEST(ProjectButtonChoiceTest, TheRecentListKeepsTheLatestFirstOnceEachAndIsBounded) {
    Ids recent;
    // With limit 4 the list goes: 1; 2,1; 3,2,1; 2,3,1; 0 skipped; 4,2,3,1; 5,4,2,3,1, which is
    // cut to 5,4,2,3.
    for (int32_t id : {1, 2, 3, 2, 0, 4, 5}) NoteRecentProject(recent, id, 4);
    EXPECT_EQ(recent, (Ids{5, 4, 2, 3}));
}

}  // namespace
}  // namespace kairon

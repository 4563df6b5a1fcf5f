/*
 * Tests the sort codes and header clicks on small task lists held in a TCommentList, reading each
 * result back as the sorted tasks' action items or categories.
 */
#include "ui/mainwindow/TodoSort.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/Tasks.h"

namespace kairon {
namespace {

TEST(TodoSortTest, CodesAndClicks) {
    TCommentList list;
    // Four tasks with distinct priorities and start times, so each column sort has a single
    // answer; the input order b, C, a, d is what a code without a column must keep.
    const struct {
        const char* item;
        int priority;
        TDateTime started;
    } tasks[] = {{"b", 0, 3}, {"C", 3, 1}, {"a", 2, 2}, {"d", 4, 0}};
    std::vector<const TCommentElement*> order;
    for (const auto& t : tasks) {
        TCommentElement* task = list.Add();
        task->ActionItem = t.item;
        task->Priority = t.priority;
        task->Started = t.started;
        order.push_back(task);
    }
    // Codes 9, 0 and -7 name no column, so Ascending gives 0 for every pair and the stable sort
    // leaves bCad; -5 sorts by Started ascending, giving d(0), C(1), a(2), b(3).
    const struct {
        int code;
        const char* expected;
    } cases[] = {{3, "dCab"},  {-3, "baCd"}, {2, "dCba"}, {-2, "abCd"},
                 {-5, "dCab"}, {9, "bCad"},  {0, "bCad"}, {-7, "bCad"}};
    for (const auto& c : cases) {
        std::vector<const TCommentElement*> sorted = order;
        SortTasks(sorted, c.code);
        QString items;
        for (const TCommentElement* task : sorted) items += task->ActionItem;
        EXPECT_EQ(items, c.expected) << "code " << c.code;
    }
    // Column 2 is code 3's own column, so the click only flips the sign; column 3 is another one
    // and starts at 4; code 9 clicked on column 0 starts at 1.
    EXPECT_EQ(ClickedSortCode(3, 2), -3);
    EXPECT_EQ(ClickedSortCode(-3, 2), 3);
    EXPECT_EQ(ClickedSortCode(3, 3), 4);
    EXPECT_EQ(ClickedSortCode(9, 0), 1);
}

// Texts sort as a person reads them: numbers by value, accented letters
// beside their letter, case only between otherwise equal texts.
TEST(TodoSortTest, TextsSortAsAPersonReads) {
    TCommentList list;
    std::vector<const TCommentElement*> order;
    for (const char* text : {"Task 10", "\u00c9tude", "task 9", "estimate", "zone"}) {
        TCommentElement* task = list.Add();
        task->ActionItem = QString::fromUtf8(text);
        task->Category = QString::fromUtf8(text);
        order.push_back(task);
    }
    const QStringList expected = {"estimate", QString::fromUtf8("\u00c9tude"), "task 9", "Task 10",
                                  "zone"};
    // Codes -2 and -4 sort ascending by action item and by category, which hold the same texts, so
    // both must give the one expected order.
    for (const int code : {-2, -4}) {
        std::vector<const TCommentElement*> sorted = order;
        SortTasks(sorted, code);
        QStringList texts;
        for (const TCommentElement* task : sorted)
            texts.append(code == -2 ? task->ActionItem : task->Category);
        EXPECT_EQ(texts, expected) << "code " << code;
    }
}

}  // namespace
}  // namespace kairon

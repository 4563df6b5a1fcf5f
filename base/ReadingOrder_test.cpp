/*
 * Checks that CompareAsRead and LessAsRead sort fixed lists of names as expected, and that only
 * identical text compares equal.
 */
#include "base/ReadingOrder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace kairon {
namespace {

TEST(ReadingOrder, SortsAsAPersonReads) {
    const struct {
        const char* what;
        QStringList given, expected;
    } cases[] = {
        {"case does not come first", {"cherry", "Banana", "apple"}, {"apple", "Banana", "cherry"}},
        {"numbers by value", {"Item 10", "Item 9", "item 1"}, {"item 1", "Item 9", "Item 10"}},
        {"accents beside their letter",
         {"zebra", "\u00e9clair", "eagle"},
         {"eagle", "\u00e9clair", "zebra"}},
        {"names that differ in case only keep one order",
         {"Mail", "mail", "MAIL"},
         {"mail", "Mail", "MAIL"}},
    };
    for (const auto& c : cases) {
        QStringList sorted = c.given;
        std::sort(sorted.begin(), sorted.end(), LessAsRead);
        EXPECT_EQ(sorted, c.expected) << c.what;
        // Sorting again from the reversed list shows that the result depends on the comparison
        // alone, not on the order in which the names came.
        std::reverse(sorted.begin(), sorted.end());
        std::sort(sorted.begin(), sorted.end(), LessAsRead);
        EXPECT_EQ(sorted, c.expected) << c.what << ", from the other end";
    }
}

TEST(ReadingOrder, EqualOnlyForTheSameText) {
    EXPECT_EQ(CompareAsRead("Mail", "Mail"), 0);
    EXPECT_NE(CompareAsRead("Mail", "mail"), 0);
    // Both directions must agree, so names that differ only in case are ordered the same way
    // whichever one comes first.
    EXPECT_EQ(CompareAsRead("Mail", "mail") < 0, CompareAsRead("mail", "Mail") > 0);
}

}  // namespace
}  // namespace kairon

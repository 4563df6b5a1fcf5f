/*
 * Orders to-do task pointers for the list's column headers. Ascending compares two tasks on one
 * column, CompareTasks flips its sign for positive codes, and SortTasks feeds that into a stable
 * sort, so ties and unknown columns keep the incoming order. ClickedSortCode turns a header click
 * into the next code.
 */
#include "ui/mainwindow/TodoSort.h"

#include <algorithm>
#include <cstdlib>

#include "base/ReadingOrder.h"
#include "model/Tasks.h"

namespace kairon {

namespace {

template <typename T>
int ThreeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int Ascending(const TCommentElement& a, const TCommentElement& b, int column) {
    switch (column) {
        case 1: return ThreeWay(a.TaskType, b.TaskType);
        case 2: return CompareAsRead(a.ActionItem, b.ActionItem);
        case 3: return ThreeWay(a.Priority, b.Priority);
        case 4: return CompareAsRead(a.Category, b.Category);
        case 5: return ThreeWay(a.Started, b.Started);
        case 6: return ThreeWay(a.Finished, b.Finished);
        default: return 0;
    }
}

// Below 0 when A goes before B under Code; texts compare as read.
int CompareTasks(const TCommentElement& a, const TCommentElement& b, int code) {
    // Positive codes sort descending: for code 3, priorities 4 and 3 compare as 1, times -1 gives
    // -1, so the higher priority comes first.
    const int factor = code > 0 ? -1 : 1;
    return factor * Ascending(a, b, std::abs(code));
}

}  // namespace

void SortTasks(std::vector<const TCommentElement*>& tasks, int code) {
    std::stable_sort(tasks.begin(), tasks.end(),
                     [code](const TCommentElement* a, const TCommentElement* b) {
                         return CompareTasks(*a, *b, code) < 0;
                     });
}

int ClickedSortCode(int code, int column) {
    // Columns count from 0 and codes from 1: with code 3, a click on column 2 gives -3, and a
    // click on column 3 gives 4.
    return column + 1 == std::abs(code) ? -code : column + 1;
}

}  // namespace kairon

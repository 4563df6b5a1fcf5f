#pragma once
// The order of the to-do list. A sort code picks a column, 1 type, 2 action
// item, 3 priority, 4 category, 5 started, 6 finished; a positive code sorts
// descending, a negative one ascending, and any other code keeps the list's
// own order. The default, 3, puts the highest priority first.
#include <vector>

namespace kairon {

class TCommentElement;

inline constexpr int kDefaultTodoSort = 3;

// Sorts Tasks stably under Code, so equal tasks keep the list's order;
// texts compare as a person reads them (base/ReadingOrder.h).
void SortTasks(std::vector<const TCommentElement*>& tasks, int code);

// The code after a click on the header of Column (from 0): the same column
// flips the direction, another starts descending.
int ClickedSortCode(int code, int column);

}  // namespace kairon

#pragma once
// The percents of the summing reports, for the bars the templates draw: a
// bar cell of Percent and, beside it, a cell of the rest (RestPercent), so
// that the two fill the same width on every row.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace kairon {

// Seconds × 100 div Reference in whole percent, at most 100: only a full
// share reads 100, 99.9 % still reads 99. 0 when Reference is 0.
inline int SharePercent(int64_t seconds, int64_t reference) {
    if (reference == 0) return 0;
    return static_cast<int>(std::min<int64_t>(seconds * 100 / reference, 100));
}

// The width beside a bar of Percent: the rest of the row.
inline int RestPercent(int percent) { return 100 - percent; }

// Sets each row's Percent to its share of the largest Seconds, never below
// 0; every Percent is 0 when no row holds a second.
template <typename Row>
void SetPercentsOfFullest(std::vector<Row>& rows) {
    int64_t fullest = 0;
    for (const Row& row : rows) fullest = std::max(fullest, row.Seconds);
    for (Row& row : rows) row.Percent = std::max(0, SharePercent(row.Seconds, fullest));
}

}  // namespace kairon

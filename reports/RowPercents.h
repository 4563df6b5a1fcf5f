#pragma once
// The percent of a row of a summing report: its seconds against the fullest
// row's, for the bars the templates draw.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace kairon {

// Sets each row's Percent to Seconds × 100 div the largest Seconds, kept
// within 0 to 99; every Percent is 0 when no row holds a second.
template <typename Row>
void SetPercentsOfFullest(std::vector<Row>& rows) {
    int64_t fullest = 0;
    for (const Row& row : rows) fullest = std::max(fullest, row.Seconds);
    for (Row& row : rows)
        row.Percent = fullest > 0 ? static_cast<int>(std::clamp<int64_t>(row.Seconds * 100 / fullest, 0, 99)) : 0;
}

}  // namespace kairon

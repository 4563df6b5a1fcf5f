#include "reports/RowGrid.h"

#include <QString>

#include <algorithm>
#include <cmath>

#include "reports/TemplateErrors.h"

namespace kairon {

TRowGrid::TRowGrid(TDateTime interval) {
    if (!std::isfinite(interval) || DaysToSeconds(interval) < 1)
        throw ETemplateError(QStringLiteral("The interval is shorter than a second"));
    rowSeconds_ = DaysToSeconds(interval);
    intervalMs_ = DaysToMilliseconds(interval);
}

int64_t TRowGrid::RowStartMs(int64_t ms) const {
    int64_t rows = ms / intervalMs_;
    if (ms % intervalMs_ < 0) --rows;  // before the origin: the row at or before it
    return rows * intervalMs_;
}

int64_t TRowGrid::OffsetSeconds(int64_t rowStartMs, int64_t ms) const {
    return std::min((ms - rowStartMs + 500) / 1000, rowSeconds_);
}

}  // namespace kairon

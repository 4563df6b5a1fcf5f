#include "reports/RowGrid.h"

#include <QString>

#include <algorithm>
#include <cmath>

#include "reports/TemplateErrors.h"

namespace kairon {

TRowGrid::TRowGrid(TDateTime interval) {
    if (!std::isfinite(interval) || DaysToSeconds(interval) < 1)
        throw ETemplateError(QStringLiteral("The interval is shorter than a second"));
    // Rows of 1.5 s would hold the seconds of 1 s or of 2 s, never their own
    // length: such a row is refused. What the settings give (whole hours,
    // days or weeks) is whole seconds up to the rounding of days.
    const double seconds = interval * kSecondsPerDay;
    if (std::abs(seconds - std::round(seconds)) >= 0.0005)
        throw ETemplateError(
            QStringLiteral("The interval of %1 seconds is not a whole number of seconds")
                .arg(seconds, 0, 'g', 12));
    rowSeconds_ = DaysToSeconds(interval);
}

int64_t TRowGrid::RowStartMs(int64_t ms) const {
    const int64_t intervalMs = IntervalMs();
    int64_t rows = ms / intervalMs;
    if (ms % intervalMs < 0) --rows;  // before the origin: the row at or before it
    return rows * intervalMs;
}

int64_t TRowGrid::OffsetSeconds(int64_t rowStartMs, int64_t ms) const {
    return std::min((ms - rowStartMs + 500) / 1000, rowSeconds_);
}

}  // namespace kairon

#include "reports/CycleBuckets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "reports/ReportTexts.h"
#include "reports/RowPercents.h"
#include "reports/TemplateErrors.h"

namespace kairon {

namespace {

constexpr int64_t kSecondsPerWeek = 7 * kSecondsPerDay;
const std::array<QString, 7> kDayNames = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                                          QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                                          QStringLiteral("Sun")};

}  // namespace

TCycleBuckets::TCycleBuckets(TDateTime reportStart, TDateTime cycle, int32_t count) : count_(count) {
    if (count < 1 || count > kMaxCycleBuckets)
        throw ETemplateError(QStringLiteral("The report can't have %1 buckets").arg(count));
    if (!std::isfinite(cycle) || DaysToSeconds(cycle / count) < 1)
        throw ETemplateError(QStringLiteral("The buckets are shorter than a second"));
    cycleMs_ = DaysToMilliseconds(cycle);
    // A record over many cycles is laid a whole cycle at a time, which moves
    // every bucket end by the same whole number of seconds only when the
    // cycle is a whole number of seconds. What the settings give (hours, days
    // or weeks) is.
    if (cycleMs_ % 1000 != 0)
        throw ETemplateError(
            QStringLiteral("The cycle of %1 seconds is not a whole number of seconds")
                .arg(double(cycleMs_) / 1000, 0, 'g', 12));
    // Only a week cut into days is named by weekdays.
    weekdayMode_ = count == 7 && DaysToSeconds(cycle) == kSecondsPerWeek;
    origin_ = Trunc(reportStart);
    if (weekdayMode_) origin_ -= (DayOfWeek(origin_) + 5) % 7;  // back to Monday
    originMs_ = DaysToMilliseconds(origin_);
}

void TCycleBuckets::Add(TDateTime startTime, int32_t duration) {
    Total += duration;
    const int64_t startMs = DaysToMilliseconds(startTime);
    if (startMs < originMs_) return;
    // Places are counted in 1/count milliseconds from the start of the
    // record's cycle, so that bucket ends fall on whole units. A bucket gets
    // the seconds from the record's start to its end, to the nearest, less
    // what the buckets before it got: the parts follow the clock and add up
    // to the duration, whatever the bucket length.
    const __int128 unitsPerSecond = static_cast<__int128>(count_) * 1000;
    const __int128 start = static_cast<__int128>((startMs - originMs_) % cycleMs_) * count_;
    // Buckets are numbered on from the cycle's first, without wrapping round.
    const auto secondsToEndOf = [&](int64_t bucket) {
        const __int128 end = static_cast<__int128>(bucket + 1) * cycleMs_;
        const __int128 seconds = (end - start + unitsPerSecond / 2) / unitsPerSecond;
        return static_cast<int64_t>(std::min<__int128>(seconds, duration));
    };
    int64_t bucket = static_cast<int64_t>(start / cycleMs_);
    int64_t given = secondsToEndOf(bucket);
    AddTo(bucket, given);
    ++bucket;
    // Whole cycles give each bucket what it gets in the first of them.
    const int64_t cycleSeconds = cycleMs_ / 1000;
    const int64_t wholeCycles = (duration - given) / cycleSeconds;
    if (wholeCycles > 0) {
        int64_t before = given;
        for (int64_t k = bucket; k < bucket + count_; ++k) {
            const int64_t upToEnd = secondsToEndOf(k);
            AddTo(k, (upToEnd - before) * wholeCycles);
            before = upToEnd;
        }
        given += wholeCycles * cycleSeconds;
        bucket += wholeCycles * count_;
    }
    for (; given < duration; ++bucket) {
        const int64_t upToEnd = secondsToEndOf(bucket);
        AddTo(bucket, upToEnd - given);
        given = upToEnd;
    }
}

void TCycleBuckets::SetPercents() { SetPercentsOfFullest(Buckets->Items); }

void TCycleBuckets::AddTo(int64_t bucket, int64_t seconds) {
    if (Buckets->Items.empty()) {
        Buckets->Items.resize(static_cast<size_t>(count_));
        for (int32_t k = 0; k < count_; ++k)
            Buckets->Items[static_cast<size_t>(k)].Label =
                weekdayMode_ ? kDayNames[static_cast<size_t>(k)] : QString::number(k);
    }
    Buckets->Items.at(static_cast<size_t>(bucket % count_)).Seconds += seconds;
}

}  // namespace kairon

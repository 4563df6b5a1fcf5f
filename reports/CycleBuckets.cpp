#include "reports/CycleBuckets.h"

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
    bucketSeconds_ = DaysToSeconds(cycle / count);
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
    // Counted in 1/count milliseconds, bucket ends fall on whole units, so
    // the bucket of the start and the time to its end (rounded to the
    // nearest second) come out exact.
    const int64_t positionMs = (startMs - originMs_) % cycleMs_;
    const __int128 scaledPosition = static_cast<__int128>(positionMs) * count_;
    int32_t bucket = static_cast<int32_t>(scaledPosition / cycleMs_);
    const __int128 toBucketEnd = static_cast<__int128>(bucket + 1) * cycleMs_ - scaledPosition;
    const __int128 scaledSecond = static_cast<__int128>(count_) * 1000;
    const int64_t first = static_cast<int64_t>((toBucketEnd + scaledSecond / 2) / scaledSecond);

    int64_t remaining = duration;
    if (remaining <= first) {
        AddTo(bucket, remaining);
        return;
    }
    AddTo(bucket, first);
    remaining -= first;
    // Whole cycles give every bucket a bucket length and end where they began.
    const int64_t cycleSeconds = bucketSeconds_ * count_;
    const int64_t wholeCycles = (remaining - 1) / cycleSeconds;
    if (wholeCycles > 0) {
        for (TRepStr09& each : Buckets->Items) each.Seconds += wholeCycles * bucketSeconds_;
        remaining -= wholeCycles * cycleSeconds;
    }
    while (true) {
        bucket = bucket + 1 == count_ ? 0 : bucket + 1;
        if (remaining <= bucketSeconds_) {
            AddTo(bucket, remaining);
            return;
        }
        AddTo(bucket, bucketSeconds_);
        remaining -= bucketSeconds_;
    }
}

void TCycleBuckets::SetPercents() { SetPercentsOfFullest(Buckets->Items); }

void TCycleBuckets::AddTo(int32_t bucket, int64_t seconds) {
    if (Buckets->Items.empty()) {
        Buckets->Items.resize(static_cast<size_t>(count_));
        for (int32_t k = 0; k < count_; ++k)
            Buckets->Items[static_cast<size_t>(k)].Label =
                weekdayMode_ ? kDayNames[static_cast<size_t>(k)] : QString::number(k);
    }
    Buckets->Items.at(static_cast<size_t>(bucket)).Seconds += seconds;
}

}  // namespace kairon

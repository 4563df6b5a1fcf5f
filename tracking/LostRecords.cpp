#include "tracking/LostRecords.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace kairon {
namespace {

std::mutex gLock;
int gCount = 0;
QString gFirstReason;

}  // namespace

void NoteLostRecord(const QString& reason) {
    const std::lock_guard lock(gLock);
    if (gCount++ == 0) gFirstReason = reason;
}

void ThrowIfRecordsWereLost() {
    int count = 0;
    QString reason;
    {
        const std::lock_guard lock(gLock);
        count = std::exchange(gCount, 0);
        reason = std::exchange(gFirstReason, QString());
    }
    if (count == 0) return;
    const QString lost = count == 1 ? QStringLiteral("1 record was lost")
                                    : QStringLiteral("%1 records were lost").arg(count);
    throw std::runtime_error((lost + QStringLiteral("; the first: ") + reason).toStdString());
}

}  // namespace kairon

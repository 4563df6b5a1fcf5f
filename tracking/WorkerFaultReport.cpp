/*
 * Does the once-only worker error report, and turns the exception being handled into message text;
 * both are meant for a worker's catch block.
 */
#include "tracking/WorkerFaultReport.h"

#include <exception>

#include "base/UserMessages.h"
#include "tracking/ProductInfo.h"

namespace kairon {

void TWorkerFaultReport::Report(const QString& reason) {
    // fetch_add returns the count from before the increment, so only the first call from any
    // thread sees 0 and shows a message; every later call only counts and returns.
    if (count_.fetch_add(1) != 0) return;
    UserMessages().Show(MessageKind::Error, QString::fromUtf8(kProductName),
                        QStringLiteral("%1 met an error and goes on: %2").arg(work_, reason));
}

QString CurrentExceptionText() {
    try {
        // Rethrowing the exception being handled lets the catch clauses pick its type: a
        // std::exception gives its what() text, anything else a fixed text.
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace kairon

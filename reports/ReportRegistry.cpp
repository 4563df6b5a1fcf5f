/*
 * Keeps the ten report factories, numbered 0 to 9, in one registry built on first use with the
 * built-in reports. RegisterReportVocabulary replaces a number's factory and FindReportVocabulary
 * returns a copy of it. Both ignore numbers outside 0-9 and hold the mutex, so lookups and
 * replacements from different threads do not interleave.
 */
#include "reports/ReportRegistry.h"

#include <array>
#include <mutex>

#include "reports/ActivityTodoReport.h"
#include "reports/ApplicationsReport.h"
#include "reports/IntervalReports.h"
#include "reports/LogRecordsReport.h"
#include "reports/ProjectAppsReport.h"
#include "reports/ProjectIntervalsReport.h"
#include "reports/RecordListingReport.h"
#include "reports/Report2.h"

namespace kairon {

namespace {

struct Registry {
    std::mutex mutex;
    std::array<TReportFactory, 10> factories;

    Registry() {
        // The assignment order does not matter; each slot from 0 to 9 gets a factory.
        factories[0] = [](TReporter& reporter) { return std::make_unique<TReport0>(reporter); };
        factories[1] = [](TReporter& reporter) { return std::make_unique<TReport1>(reporter); };
        factories[2] = [](TReporter& reporter) { return std::make_unique<TReport2>(reporter); };
        factories[3] = [](TReporter& reporter) { return std::make_unique<TReport3>(reporter); };
        factories[4] = [](TReporter& reporter) { return std::make_unique<TReport04>(reporter); };
        factories[7] = [](TReporter& reporter) { return std::make_unique<TReport07>(reporter); };
        factories[5] = [](TReporter& reporter) { return std::make_unique<TReport5>(reporter); };
        factories[8] = [](TReporter& reporter) { return std::make_unique<TReport8>(reporter); };
        factories[6] = [](TReporter& reporter) { return std::make_unique<TReport06>(reporter); };
        factories[9] = [](TReporter& reporter) { return std::make_unique<TReport09>(reporter); };
    }
};

Registry& TheRegistry() {
    // A function-local static is initialised once, on the first call, even with several threads.
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterReportVocabulary(int number, TReportFactory factory) {
    if (number < 0 || number > 9) return;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.factories[static_cast<size_t>(number)] = std::move(factory);
}

TReportFactory FindReportVocabulary(int number) {
    // Out of range gives an empty factory, which the caller must test before calling it.
    if (number < 0 || number > 9) return {};
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.factories[static_cast<size_t>(number)];
}

}  // namespace kairon

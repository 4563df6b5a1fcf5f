#pragma once
// Reports an error that a worker thread caught in one of its passes. The
// thread goes on with its next pass; the user is told of the first error
// only, so a fault that repeats every pass does not flood the screen. The
// message goes through the program's message sink, which shows messages of
// other threads on the interface thread without waiting for it.
#include <QString>
#include <atomic>

namespace kairon {

class TWorkerFaultReport {
public:
    // Work names the worker's job in the message ("Activity tracking").
    explicit TWorkerFaultReport(QString work) : work_(std::move(work)) {}

    // Call from a catch block. Reason is the error's own text.
    void Report(const QString& reason);

private:
    const QString work_;
    std::atomic<int> count_{0};
};

// The text of the exception being handled; call from a catch block only.
QString CurrentExceptionText();

}  // namespace kairon

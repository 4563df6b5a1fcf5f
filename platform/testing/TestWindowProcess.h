#pragma once
// Runs kairon_testwindow (see its --help) for a test and tells which
// windows it opened. The program ends when this object goes.
#include "platform/WindowSystem.h"

#include <QProcess>
#include <QStringList>

namespace kairon {

class TestWindowProcess {
public:
    TestWindowProcess() = default;
    ~TestWindowProcess();
    TestWindowProcess(const TestWindowProcess&) = delete;
    TestWindowProcess& operator=(const TestWindowProcess&) = delete;

    // Starts the program and waits until its windows are mapped. False, with
    // ErrorText() set, when it fails or doesn't get ready in time.
    bool Start(const QStringList& arguments, int timeoutMs = 10000);
    uint32_t ProcessId() const;
    // In creation order.
    const std::vector<WindowId>& Windows() const { return windows_; }
    QString ErrorText() const { return error_; }

    static QString ProgramPath();

private:
    QProcess process_;
    std::vector<WindowId> windows_;
    QString error_;
};

}  // namespace kairon

/*
 * Starts kairon_testwindow with the given arguments and reads its standard output until it prints
 * 'ready', exits, or the time runs out. Each 'window <id>' line before that adds an id to
 * Windows(). The destructor closes the program's input, which makes it leave, and kills it only if
 * it has not ended within five seconds.
 */
#include "platform/testing/TestWindowProcess.h"

#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"

namespace kairon {

TestWindowProcess::~TestWindowProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();  // the program ends when its input closes
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString TestWindowProcess::ProgramPath() { return BuildTreePath(KAIRON_TESTWINDOW_PATH); }

bool TestWindowProcess::Start(const QStringList& arguments, int timeoutMs) {
    // Standard error goes to the test's own, so the program's stall reports land in the test log
    // while standard output stays readable here.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(ProgramPath(), arguments);
    if (!process_.waitForStarted(timeoutMs)) {
        error_ = process_.errorString();
        return false;
    }
    bool ready = false;
    const bool answered = PollUntil(
        [&] {
            while (process_.canReadLine()) {
                const QByteArray line = process_.readLine().trimmed();
                if (line == "ready") return ready = true;
                // 'window ' is seven bytes, so mid(7) leaves the decimal id; a line that is not a
                // number yields 0.
                if (line.startsWith("window ")) windows_.push_back(line.mid(7).toUInt());
            }
            // A program that exited ends the wait early, and Start then reports that it ended
            // before it was ready.
            if (process_.state() == QProcess::NotRunning) return true;
            process_.waitForReadyRead(20);
            return false;
        },
        std::chrono::milliseconds(timeoutMs));
    if (!ready) {
        error_ = answered ? QStringLiteral("kairon_testwindow ended before it was ready")
                          : QStringLiteral("kairon_testwindow did not get ready in time");
    }
    return ready;
}

uint32_t TestWindowProcess::ProcessId() const {
    return static_cast<uint32_t>(process_.processId());
}

}  // namespace kairon

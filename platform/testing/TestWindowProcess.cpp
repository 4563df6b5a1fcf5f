#include "platform/testing/TestWindowProcess.h"

#include <QElapsedTimer>

namespace kairon {

TestWindowProcess::~TestWindowProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();  // the program ends when its input closes
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString TestWindowProcess::ProgramPath() { return QStringLiteral(KAIRON_TESTWINDOW_PATH); }

bool TestWindowProcess::Start(const QStringList& arguments, int timeoutMs) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(ProgramPath(), arguments);
    if (!process_.waitForStarted(timeoutMs)) {
        error_ = process_.errorString();
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        while (process_.canReadLine()) {
            const QByteArray line = process_.readLine().trimmed();
            if (line == "ready") return true;
            if (line.startsWith("window ")) windows_.push_back(line.mid(7).toUInt());
        }
        if (process_.state() == QProcess::NotRunning) {
            error_ = QStringLiteral("kairon_testwindow ended before it was ready");
            return false;
        }
        process_.waitForReadyRead(100);
    }
    error_ = QStringLiteral("kairon_testwindow did not get ready in time");
    return false;
}

uint32_t TestWindowProcess::ProcessId() const {
    return static_cast<uint32_t>(process_.processId());
}

}  // namespace kairon

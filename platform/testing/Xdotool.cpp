#include "platform/testing/Xdotool.h"

#include <QProcess>

#include "platform/testing/PollUntil.h"

namespace kairon {

bool Xdotool(const QStringList& arguments, QString* output) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    // A short wait for the end notices it without an event loop too; the
    // longest typing of a test lasts six seconds.
    const bool ended =
        PollUntil([&] { return tool.waitForFinished(10) || tool.state() == QProcess::NotRunning; },
                  std::chrono::seconds(30));
    if (!ended) {
        tool.kill();
        tool.waitForFinished();
        return false;
    }
    if (output) *output = QString::fromUtf8(tool.readAllStandardOutput());
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

}  // namespace kairon

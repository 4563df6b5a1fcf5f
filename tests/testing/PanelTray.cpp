/*
 * Runs the tray host as a child process on the test's bus and reads its output line by line: first
 * "ready", then the bus name of each registered item. Start must come first; WaitForItem keeps the
 * first name, and Activate calls that item through gdbus.
 */
#include "tests/testing/PanelTray.h"

#include <QProcessEnvironment>

#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"

namespace kairon {
namespace {

// Reads the next line the tray host prints, waiting for it.
QString NextLine(QProcess& process) {
    // Stops on a whole line, on the host's end, or after a short wait that brought one; if
    // PollUntil gives up, readLine returns whatever is buffered, possibly nothing.
    PollUntil([&] {
        return process.canReadLine() || process.state() == QProcess::NotRunning ||
               (process.waitForReadyRead(20) && process.canReadLine());
    });
    return QString::fromUtf8(process.readLine()).trimmed();
}

}  // namespace

bool PanelTray::Start(const QString& busAddress) {
    busAddress_ = busAddress;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    host_.setProcessEnvironment(env);
    // The host's error output goes to the test's own, so only its printed lines reach NextLine.
    host_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host_.start(BuildTreePath(KAIRON_STATUS_NOTIFIER_HOST), {});
    return host_.waitForStarted() && NextLine(host_) == QLatin1String("ready");
}

PanelTray::~PanelTray() {
    host_.kill();
    host_.waitForFinished(5000);
}

bool PanelTray::WaitForItem() {
    if (item_.isEmpty()) item_ = NextLine(host_);
    return !item_.isEmpty();
}

bool PanelTray::Activate(int seconds) {
    if (!WaitForItem()) return false;
    QProcess call;
    call.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    call.start(QStringLiteral("gdbus"),
               {"call", "--address", busAddress_, "--dest", item_, "--object-path",
                "/StatusNotifierItem", "--method", "org.kde.StatusNotifierItem.Activate",
                "--timeout", QString::number(seconds), "0", "0"});
    // Waits 30 s beyond the call's own time-out, so a late answer shows as gdbus failing rather
    // than as this wait running out.
    return call.waitForFinished((seconds + 30) * 1000) &&
           call.exitStatus() == QProcess::NormalExit && call.exitCode() == 0;
}

}  // namespace kairon

#pragma once
// A session bus of its own for a test: a dbus-daemon started with a
// temporary configuration (optionally with a folder of activation files)
// and ended with the object. The programs it starts for clients get the
// environment it was started with.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <stdexcept>

#include "platform/testing/PollUntil.h"

namespace kairon {

class PrivateBus {
public:
    explicit PrivateBus(const QString& serviceDir = {},
                        const QProcessEnvironment& environment =
                            QProcessEnvironment::systemEnvironment()) {
        const QString config = dir_.filePath("bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("bus.conf");
        QString text =
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:tmpdir=" + dir_.path() + "</listen>"
            "<auth>EXTERNAL</auth>";
        if (!serviceDir.isEmpty()) text += "<servicedir>" + serviceDir + "</servicedir>";
        text += "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        file.write(text.toUtf8());
        file.close();
        daemon_.setProcessEnvironment(environment);
        daemon_.start("dbus-daemon", {"--config-file=" + config, "--print-address", "--nofork"});
        PollUntil([this] {
            return daemon_.canReadLine() || daemon_.state() == QProcess::NotRunning ||
                   (daemon_.waitForReadyRead(20) && daemon_.canReadLine());
        });
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        if (address_.isEmpty()) throw std::runtime_error("dbus-daemon did not start");
    }
    ~PrivateBus() {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& Address() const { return address_; }

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
};

}  // namespace kairon

#pragma once
// Points XDG_CONFIG_HOME at a fresh temporary folder for the lifetime of the
// object and restores the previous value afterwards.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace kairon {

class TemporaryConfigHome {
public:
    // The folder is made in Parent.
    explicit TemporaryConfigHome(const QString& parent = QDir::tempPath())
        : hadPrevious_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
          previous_(qgetenv("XDG_CONFIG_HOME")),
          dir_(parent + QStringLiteral("/kairon-config-XXXXXX")) {
        qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    }
    ~TemporaryConfigHome() {
        if (hadPrevious_)
            qputenv("XDG_CONFIG_HOME", previous_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    TemporaryConfigHome(const TemporaryConfigHome&) = delete;
    TemporaryConfigHome& operator=(const TemporaryConfigHome&) = delete;

    QString Path() const { return dir_.path(); }

private:
    bool hadPrevious_;
    QByteArray previous_;
    QTemporaryDir dir_;
};

}  // namespace kairon

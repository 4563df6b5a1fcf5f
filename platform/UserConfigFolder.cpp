#include "platform/UserConfigFolder.h"

#include <QDir>
#include <QtGlobal>

namespace kairon {

QString UserConfigFolder() {
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configured.startsWith(u'/')) return configured;
    return QDir::homePath() + QStringLiteral("/.config");
}

}  // namespace kairon

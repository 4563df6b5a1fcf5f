#include "platform/UserDataFolder.h"

#include <QDir>
#include <QtGlobal>

namespace kairon {

QString UserDataFolder() {
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    if (configured.startsWith(u'/')) return configured;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

}  // namespace kairon

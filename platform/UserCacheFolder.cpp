#include "platform/UserCacheFolder.h"

#include <QDir>
#include <QtGlobal>

namespace kairon {

QString UserCacheFolder() {
    const QString configured = qEnvironmentVariable("XDG_CACHE_HOME");
    if (configured.startsWith(u'/')) return configured;
    return QDir::homePath() + QStringLiteral("/.cache");
}

}  // namespace kairon

/*
 * Picks an XDG base folder from an environment variable, or else a folder under the home.
 */
#include "platform/XdgBaseFolder.h"

#include <QDir>
#include <QtGlobal>

namespace kairon {

QString XdgBaseFolder(const char* variable, const QString& underHome) {
    const QString configured = qEnvironmentVariable(variable);
    // Only an absolute value counts; an unset, empty or relative value gives the home fallback.
    if (configured.startsWith(u'/')) return configured;
    return QDir::homePath() + u'/' + underHome;
}

}  // namespace kairon

/*
 * Data base folder: XDG_DATA_HOME when absolute, else .local/share under the home.
 */
#include "platform/UserDataFolder.h"

#include "platform/XdgBaseFolder.h"

namespace kairon {

QString UserDataFolder() { return XdgBaseFolder("XDG_DATA_HOME", QStringLiteral(".local/share")); }

}  // namespace kairon

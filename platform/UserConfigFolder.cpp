/*
 * Config base folder: XDG_CONFIG_HOME when absolute, else .config under the home.
 */
#include "platform/UserConfigFolder.h"

#include "platform/XdgBaseFolder.h"

namespace kairon {

QString UserConfigFolder() { return XdgBaseFolder("XDG_CONFIG_HOME", QStringLiteral(".config")); }

}  // namespace kairon

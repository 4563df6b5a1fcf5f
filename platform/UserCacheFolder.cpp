/*
 * Cache base folder: XDG_CACHE_HOME when absolute, else .cache under the home.
 */
#include "platform/UserCacheFolder.h"

#include "platform/XdgBaseFolder.h"

namespace kairon {

QString UserCacheFolder() { return XdgBaseFolder("XDG_CACHE_HOME", QStringLiteral(".cache")); }

}  // namespace kairon
